#include "sceneitems.h"

#include "windowfixture.h"

#include <QQuickItem>
#include <algorithm>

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

QQuickItem *SceneItems::visibleButtonShowing(QQuickItem *root, const QString &text)
{
    QList<QQuickItem *> pending { root };
    while (!pending.isEmpty()) {
        QQuickItem *item = pending.takeFirst();
        if (!item->isVisible())
            continue;
        if (item->inherits("QQuickAbstractButton") && item->property("text").toString() == text)
            return item;
        pending.append(item->childItems());
    }
    return nullptr;
}

QPoint SceneItems::centreOf(const QQuickItem *item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

void SceneItems::scrollIntoView(QQuickItem *item)
{
    for (QQuickItem *ancestor = item->parentItem(); ancestor; ancestor = ancestor->parentItem()) {
        if (ancestor->inherits("QQuickFlickable")) {
            const QPointF inContent = item->mapToItem(ancestor->property("contentItem").value<QQuickItem *>(), {});
            ancestor->setProperty("contentY", std::max(0.0, inContent.y() - 40));
            WindowFixture::settle();
            return;
        }
    }
}
