#pragma once

#include "widgets/widgetviewcontroller.h"

#include <QVariantList>

// One task of a day in the Upcoming widget.
struct UpcomingItemRow {
    Q_GADGET
    QML_VALUE_TYPE(upcomingItemRow)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString timeLabel MEMBER timeLabel)
    Q_PROPERTY(QColor dotColor MEMBER dotColor)
    /// False for an item without a list, whose dot takes the secondary colour.
    Q_PROPERTY(bool hasListColor READ hasListColor)
public:
    [[nodiscard]] bool hasListColor() const { return dotColor.isValid(); }

    QString title;
    QString timeLabel;
    QColor dotColor;
};

// One day with tasks in the Upcoming widget: its heading, its first items and the line of the rest.
struct UpcomingDayGroup {
    Q_GADGET
    QML_VALUE_TYPE(upcomingDayGroup)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(QVariantList items MEMBER items)
    /// Empty when every item shows.
    Q_PROPERTY(QString moreText MEMBER moreText)
public:
    QString label;
    QVariantList items;
    QString moreText;
};

// The Upcoming widget: the days of the coming week that have tasks, each with its first tasks.
class UpcomingWidgetController : public WidgetViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The widget windows make their controllers.")
    Q_PROPERTY(QString totalText READ totalText NOTIFY changed)
    Q_PROPERTY(QVariantList days READ days NOTIFY changed)
    /// Whether any day has a task.
    Q_PROPERTY(bool hasDays READ hasDays NOTIFY changed)
public:
    explicit UpcomingWidgetController(LinkOpener openLink, QObject *parent = nullptr);

    // Every item of every day, also of days and items that don't show.
    [[nodiscard]] qint64 totalItems() const;
    [[nodiscard]] QString totalText() const;
    [[nodiscard]] QList<UpcomingDayGroup> dayGroups() const;
    [[nodiscard]] QVariantList days() const;
    [[nodiscard]] bool hasDays() const { return totalItems() > 0; }
};
