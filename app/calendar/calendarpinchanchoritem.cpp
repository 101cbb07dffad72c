/*
 * Walks the item tree under a content area and turns each visible mark into a pinch target with
 * its frame in that area's coordinates. Nothing is cached, so a call to targetsIn reads the layout
 * as it stands at that moment.
 */
#include "app/calendar/calendarpinchanchoritem.h"

namespace {
void collectPinchTargets(QQuickItem &item, QQuickItem &space, QList<CalendarPinchTarget> &targets)
{
    // A hidden item ends the walk for its whole subtree, so a hidden space yields an empty list.
    if (!item.isVisible())
        return;
    if (const auto *mark = qobject_cast<CalendarPinchAnchorItem *>(&item)) {
        const QRectF frame = mark->mapRectToItem(&space, QRectF(0, 0, mark->width(), mark->height()));
        targets.append(mark->isMonthGrid()
                           ? CalendarPinchTarget { CalendarPinchTarget::Kind::MonthGrid, QDateTime(), frame }
                           : CalendarPinchTarget { CalendarPinchTarget::Kind::Date, mark->date(), frame });
    }
    // Children follow their parent, which fixes the order that the first-match lookups in
    // CalendarPinchAnchors go by.
    const QList<QQuickItem *> children = item.childItems();
    for (QQuickItem *child : children)
        collectPinchTargets(*child, space, targets);
}
} // namespace

CalendarPinchAnchorItem::CalendarPinchAnchorItem(QQuickItem *parent)
    : QQuickItem(parent)
{
}

void CalendarPinchAnchorItem::setDate(const QDateTime &date)
{
    if (m_date == date)
        return;
    m_date = date;
    Q_EMIT dateChanged();
}

void CalendarPinchAnchorItem::setMonthGrid(bool monthGrid)
{
    if (m_monthGrid == monthGrid)
        return;
    m_monthGrid = monthGrid;
    Q_EMIT monthGridChanged();
}

QList<CalendarPinchTarget> CalendarPinchAnchorItem::targetsIn(QQuickItem &space)
{
    QList<CalendarPinchTarget> targets;
    collectPinchTargets(space, space, targets);
    return targets;
}
