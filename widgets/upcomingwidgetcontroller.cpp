/*
 * Groups the snapshot's days for the Upcoming widget, cutting both the days and the items of a day
 * to what the size holds, while the total still counts what is cut.
 */
#include "widgets/upcomingwidgetcontroller.h"

#include "core/support/colorhex.h"

UpcomingWidgetController::UpcomingWidgetController(LinkOpener openLink, QObject *parent)
    : WidgetViewController(WidgetKind::Upcoming, std::move(openLink), parent)
{
}

qint64 UpcomingWidgetController::totalItems() const
{
    qint64 total = 0;
    for (const WidgetSnapshot::Day &day : snapshot().upcomingDays)
        total += day.items.size();
    return total;
}

QString UpcomingWidgetController::totalText() const
{
    // Plural for every number, one included.
    return tr("%1 tasks").arg(totalItems());
}

QList<UpcomingDayGroup> UpcomingWidgetController::dayGroups() const
{
    const qsizetype dayLimit = isLarge() ? 7 : 2;
    const qsizetype rowLimit = isLarge() ? 3 : 2;
    QList<UpcomingDayGroup> groups;
    for (const WidgetSnapshot::Day &day : snapshot().upcomingDays) {
        // Skipped before the limit is tested, so an empty day takes no place. Days of 3, 2, 1, 0,
        // 2, 1 and 0 items give five groups when large, else the first two.
        if (day.items.isEmpty())
            continue;
        if (groups.size() == dayLimit)
            break;
        UpcomingDayGroup group { day.label, {}, {} };
        for (const WidgetSnapshot::Task &item : day.items.mid(0, rowLimit)) {
            // Without a list colour the dot stays an invalid QColor, which hasListColor() reports
            // as false.
            const QColor dot = item.listColorHex ? ColorHex::color(*item.listColorHex) : QColor();
            group.items.append(
                QVariant::fromValue(UpcomingItemRow { item.title, item.timeLabel.value_or(QString()), dot }));
        }
        // Outside the large size a day of 3 items shows 2 and "+1 more"; at the large size it
        // shows all 3 and no such line.
        if (day.items.size() > rowLimit)
            group.moreText = tr("+%1 more").arg(day.items.size() - rowLimit);
        groups.append(group);
    }
    return groups;
}

QVariantList UpcomingWidgetController::days() const
{
    QVariantList days;
    for (const UpcomingDayGroup &group : dayGroups())
        days.append(QVariant::fromValue(group));
    return days;
}
