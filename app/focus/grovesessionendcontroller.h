#pragma once

#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

class FocusEngine;
class GroveRewarder;
class ModelContext;

// The C++ side of the end of a session on the timer page: the points toast of the latest reward
// and the card that offers to complete the session's linked task.
class GroveSessionEndController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool showsToast READ showsToast NOTIFY toastChanged)
    Q_PROPERTY(QString toastText READ toastText NOTIFY toastChanged)
    Q_PROPERTY(QString toastAccessibleName READ toastAccessibleName NOTIFY toastChanged)
    Q_PROPERTY(QString toastSpeciesID READ toastSpeciesID NOTIFY toastChanged)
    Q_PROPERTY(int toastStage READ toastStage NOTIFY toastChanged)
    Q_PROPERTY(bool showsCard READ showsCard NOTIFY cardChanged)
    Q_PROPERTY(QString cardSubtitle READ cardSubtitle NOTIFY cardChanged)

public:
    // Made by QML: takes its collaborators from the view services in classBegin().
    explicit GroveSessionEndController(QObject *parent = nullptr);
    GroveSessionEndController(ModelContext &context, FocusEngine &engine, GroveRewarder &rewarder,
                              QObject *parent = nullptr);

    void classBegin() override;
    void componentComplete() override { }

    [[nodiscard]] bool showsToast() const;
    [[nodiscard]] QString toastText() const;
    [[nodiscard]] QString toastAccessibleName() const;
    [[nodiscard]] QString toastSpeciesID() const;
    [[nodiscard]] int toastStage() const;
    [[nodiscard]] bool showsCard() const;
    [[nodiscard]] QString cardSubtitle() const;

    // Completes the pending task when it is still open, unlinks the timer from it, and clears
    // the offer.
    Q_INVOKABLE void completeLinkedTask();
    // Clears the offer without touching the task.
    Q_INVOKABLE void dismissCard();

Q_SIGNALS:
    void toastChanged();
    void cardChanged();

private:
    void attach(ModelContext &context, FocusEngine &engine, GroveRewarder &rewarder);
    ModelContext *m_context = nullptr;
    FocusEngine *m_engine = nullptr;
    GroveRewarder *m_rewarder = nullptr;
};
