#include "sceneitems.h"

#include <QQuickItem>

QQuickItem *SceneItems::visibleNamed(QQuickItem *root, const QString &name)
{
    QList<QQuickItem *> pending { root };
    while (!pending.isEmpty()) {
        QQuickItem *item = pending.takeFirst();
        if (!item->isVisible())
            continue;
        if (item->objectName() == name && item->width() > 0)
            return item;
        pending.append(item->childItems());
    }
    return nullptr;
}

QPoint SceneItems::centreOf(const QQuickItem *item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}
