/*
 * Listens for child changes on each item of a tree, gathers the changed items, and handles them
 * together in one queued report(). That follows the new items before it emits grew().
 */
#include "app/window/itemtreegrowth.h"

#include <QQuickItem>
#include <utility>

ItemTreeGrowth::ItemTreeGrowth(QObject *parent)
    : QObject(parent)
{
}

void ItemTreeGrowth::follow(QQuickItem &root)
{
    QList<QQuickItem *> pending { &root };
    while (!pending.isEmpty()) {
        QQuickItem *item = pending.takeLast();
        pending.append(item->childItems());
        // Walked again as its parent grows: one connection per item all the same.
        connect(item, &QQuickItem::childrenChanged, this, &ItemTreeGrowth::childrenChanged, Qt::UniqueConnection);
        if (item->inherits("QQuickLoader"))
            connect(item, SIGNAL(loaded()), this, SLOT(childrenChanged()), Qt::UniqueConnection);
    }
}

void ItemTreeGrowth::childrenChanged()
{
    auto *item = qobject_cast<QQuickItem *>(sender());
    if (item == nullptr || m_grown.contains(item))
        return;
    // Only the first item of a batch queues the report; later ones join it.
    if (m_grown.isEmpty())
        QMetaObject::invokeMethod(this, &ItemTreeGrowth::report, Qt::QueuedConnection);
    m_grown.append(item);
}

void ItemTreeGrowth::report()
{
    // Emptied before the loop, so that changes made while handling grew() queue a report of their
    // own.
    const QList<QPointer<QQuickItem>> grown = std::exchange(m_grown, {});
    for (const QPointer<QQuickItem> &item : grown) {
        // The item may have been destroyed while the report was queued.
        if (item.isNull())
            continue;
        follow(*item);
        Q_EMIT grew(item);
    }
}
