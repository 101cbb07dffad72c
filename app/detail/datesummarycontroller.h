#pragma once

#include "app/detail/tasksection.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class ThemeManager;

// What the panel says of the shown task's dates: the head row's date button with its start and
// duration marks, and the footer's lines of when it was created, starts and was done. Relative
// days and "overdue" follow the clock.
class DateSummaryController : public TaskSection {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the task detail controller")
    Q_PROPERTY(QString summaryText READ summaryText NOTIFY detailChanged)
    /// What a screen reader calls the button: what it opens and the date it shows.
    Q_PROPERTY(QString buttonName READ buttonName NOTIFY detailChanged)
    Q_PROPERTY(QColor summaryColor READ summaryColor NOTIFY detailChanged)
    /// Overdue dates and "Clear date": red, or the colour-blind palette's orange.
    Q_PROPERTY(QColor dangerColor READ dangerColor NOTIFY detailChanged)
    Q_PROPERTY(QString startTooltip READ startTooltip NOTIFY detailChanged)
    Q_PROPERTY(QString durationTooltip READ durationTooltip NOTIFY detailChanged)
    Q_PROPERTY(QStringList footerLines READ footerLines NOTIFY detailChanged)

public:
    DateSummaryController(ModelContext &context, const ThemeManager &theme, QObject *parent = nullptr);

    [[nodiscard]] QString summaryText() const;

    [[nodiscard]] QString buttonName() const;
    [[nodiscard]] QColor summaryColor() const;
    [[nodiscard]] QColor dangerColor() const;
    [[nodiscard]] QString startTooltip() const;
    [[nodiscard]] QString durationTooltip() const;
    [[nodiscard]] QStringList footerLines() const;

private:
    const ThemeManager &m_theme;
};
