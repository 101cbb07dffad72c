#pragma once

#include "widgets/widgetviewcontroller.h"

#include <QVariantList>

// One task row of the Today widget.
struct TodayTaskRow {
    Q_GADGET
    QML_VALUE_TYPE(todayTaskRow)
    Q_PROPERTY(QString title MEMBER title)
    /// Empty where the row shows no time.
    Q_PROPERTY(QString timeLabel MEMBER timeLabel)
    Q_PROPERTY(bool overdue MEMBER overdue)
    Q_PROPERTY(QColor priorityColor MEMBER priorityColor)
    /// False for a priority without a colour, whose ring takes the secondary colour at half opacity.
    Q_PROPERTY(bool hasPriorityColor READ hasPriorityColor)
public:
    [[nodiscard]] bool hasPriorityColor() const { return priorityColor.isValid(); }

    QString title;
    QString timeLabel;
    bool overdue = false;
    QColor priorityColor;
};

// The Today widget: the day's counts and its first tasks, in the order the application wrote them.
class TodayWidgetController : public WidgetViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The widget windows make their controllers.")
    Q_PROPERTY(qint64 todayCount READ todayCount NOTIFY changed)
    Q_PROPERTY(qint64 overdueCount READ overdueCount NOTIFY changed)
    Q_PROPERTY(qint64 completedTodayCount READ completedTodayCount NOTIFY changed)
    /// The small header's note under the count; empty without an overdue task.
    Q_PROPERTY(QString lateNote READ lateNote NOTIFY changed)
    /// Whether the overdue count shows in red.
    Q_PROPERTY(bool overdueHighlighted READ isOverdueHighlighted NOTIFY changed)
    Q_PROPERTY(bool hasTasks READ hasTasks NOTIFY changed)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    /// "+N more" under the rows for the day's tasks they leave out; empty when none is.
    Q_PROPERTY(QString moreText READ moreText NOTIFY changed)
public:
    explicit TodayWidgetController(LinkOpener openLink, QObject *parent = nullptr);

    [[nodiscard]] qint64 todayCount() const { return snapshot().todayCount; }
    [[nodiscard]] qint64 overdueCount() const { return snapshot().overdueCount; }
    [[nodiscard]] qint64 completedTodayCount() const { return snapshot().completedTodayCount; }
    [[nodiscard]] QString lateNote() const;
    [[nodiscard]] bool isOverdueHighlighted() const { return overdueCount() > 0; }
    [[nodiscard]] bool hasTasks() const { return !snapshot().todayTasks.isEmpty(); }
    [[nodiscard]] QVariantList rows() const;
    [[nodiscard]] QList<TodayTaskRow> taskRows() const;
    [[nodiscard]] QString moreText() const;

    // The fixed palette of the ring; the widget can't see the application's colour settings.
    [[nodiscard]] static QColor priorityColor(qint64 priority);

private:
    // As many rows as the size shows.
    [[nodiscard]] qsizetype rowLimit() const { return isMedium() ? 5 : 3; }
};
