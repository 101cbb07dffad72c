#pragma once

#include "core/services/onboarding/onboardingusecase.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The C++ behind the first-run sheet: its step (welcome, use cases, summary), the use cases
// picked in order (the first is the primary one) and every text and switch the sheet shows.
// Nothing is written before the last step's button, which hands the selection on.
class OnboardingController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int step READ step NOTIFY stepChanged)
    Q_PROPERTY(int stepCount READ stepCount CONSTANT)
    /// The direction of the last step change, for the sliding transition.
    Q_PROPERTY(bool goingForward READ goingForward NOTIFY stepChanged)
    Q_PROPERTY(bool canGoBack READ canGoBack NOTIFY stepChanged)
    Q_PROPERTY(bool canAdvance READ canAdvance NOTIFY stateChanged)
    Q_PROPERTY(QString primaryTitle READ primaryTitle NOTIFY stepChanged)
    Q_PROPERTY(QString primaryHelp READ primaryHelp NOTIFY stateChanged)
    /// "Step 2 of 3".
    Q_PROPERTY(QString stepLabel READ stepLabel NOTIFY stepChanged)
    /// The step's heading.
    Q_PROPERTY(QString stepTitle READ stepTitle NOTIFY stepChanged)
    /// MenuChoice entries of the use cases in card order, current while picked; the value is the
    /// use case's raw value and the accessible description says whether it is picked.
    Q_PROPERTY(QVariantList useCases READ useCases NOTIFY stateChanged)
    /// The raw value of the first use case picked, empty before any.
    Q_PROPERTY(QString primaryUseCase READ primaryUseCase NOTIFY stateChanged)
    /// OnboardingSummaryLine values, in the summary's order.
    Q_PROPERTY(QVariantList summaryLines READ summaryLines NOTIFY stateChanged)
    /// The line under the summary's heading.
    Q_PROPERTY(QString summaryIntro READ summaryIntro CONSTANT)
    /// The line under the use cases' heading.
    Q_PROPERTY(QString useCaseIntro READ useCaseIntro CONSTANT)
    /// What a screen reader says as a later step appears, where the keys stay in the sheet and
    /// its texts are not read with it: the heading and its line, and on the summary what was set
    /// up. Empty on the first step, read with the sheet.
    Q_PROPERTY(QString spokenStep READ spokenStep NOTIFY stateChanged)
    /// The raw values of the picked use cases, in the order picked.
    Q_PROPERTY(QStringList selection READ selection NOTIFY stateChanged)

public:
    static constexpr int lastStep = 2;

    explicit OnboardingController(QObject *parent = nullptr);

    [[nodiscard]] int step() const { return m_step; }
    [[nodiscard]] int stepCount() const { return lastStep + 1; }
    [[nodiscard]] bool goingForward() const { return m_goingForward; }
    [[nodiscard]] bool canGoBack() const { return m_step > 0; }
    [[nodiscard]] bool canAdvance() const;
    [[nodiscard]] QString primaryTitle() const;
    [[nodiscard]] QString primaryHelp() const;
    [[nodiscard]] QString stepLabel() const;
    [[nodiscard]] QString stepTitle() const;
    [[nodiscard]] QVariantList useCases() const;
    [[nodiscard]] QString primaryUseCase() const;
    [[nodiscard]] QVariantList summaryLines() const;
    [[nodiscard]] static QString summaryIntro();
    [[nodiscard]] static QString useCaseIntro();
    [[nodiscard]] QString spokenStep() const;
    [[nodiscard]] QStringList selection() const;

    // Adds the use case at the end of the selection, or takes it out where it stands.
    Q_INVOKABLE void toggle(const QString &useCaseID);
    // The primary button: the next step, or on the last one the end of the sheet.
    Q_INVOKABLE void primaryAction();
    Q_INVOKABLE void back();

Q_SIGNALS:
    void stepChanged();
    void stateChanged();
    // The last step's button was pressed with this selection (raw values, in the order picked).
    void finished(const QStringList &selection);

private:
    void setStep(int step, bool forward);

    int m_step = 0;
    bool m_goingForward = true;
    QList<OnboardingUseCase> m_selected;
};
