#pragma once

#include "app/detail/tasksection.h"

#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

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
    /// Whether the open task's due date has passed: the view shows it in the overdue shade.
    Q_PROPERTY(bool overdue READ overdue NOTIFY detailChanged)
    Q_PROPERTY(QString startTooltip READ startTooltip NOTIFY detailChanged)
    Q_PROPERTY(QString durationTooltip READ durationTooltip NOTIFY detailChanged)
    Q_PROPERTY(QStringList footerLines READ footerLines NOTIFY detailChanged)

public:
    explicit DateSummaryController(ModelContext &context, QObject *parent = nullptr);

    [[nodiscard]] QString summaryText() const;

    [[nodiscard]] QString buttonName() const;
    [[nodiscard]] bool overdue() const;
    [[nodiscard]] QString startTooltip() const;
    [[nodiscard]] QString durationTooltip() const;
    [[nodiscard]] QStringList footerLines() const;
};
