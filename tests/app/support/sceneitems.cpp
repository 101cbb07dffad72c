#include "sceneitems.h"

#include "windowfixture.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace {
// Visits the visible items breadth-first until visit returns true.
void walkVisible(QQuickItem *root, const std::function<bool(QQuickItem *)> &visit)
{
    QList<QQuickItem *> pending { root };
    while (!pending.isEmpty()) {
        QQuickItem *item = pending.takeFirst();
        if (!item->isVisible())
            continue;
        if (visit(item))
            return;
        pending.append(item->childItems());
    }
}
} // namespace

QQuickItem *SceneItems::firstVisible(QQuickItem *root, const Wanted &wanted)
{
    QQuickItem *found = nullptr;
    walkVisible(root, [&](QQuickItem *item) {
        if (wanted(*item))
            found = item;
        return found != nullptr;
    });
    return found;
}

QList<QQuickItem *> SceneItems::allVisible(QQuickItem *root, const Wanted &wanted)
{
    QList<QQuickItem *> found;
    walkVisible(root, [&](QQuickItem *item) {
        if (wanted(*item))
            found.append(item);
        return false;
    });
    return found;
}

QQuickItem *SceneItems::visibleNamed(QQuickItem *root, const QString &name)
{
    return firstVisible(root,
                        [&name](const QQuickItem &item) { return item.objectName() == name && item.width() > 0; });
}

QPoint SceneItems::centreOf(const QQuickItem *item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

void SceneItems::click(QQuickWindow *window, const QQuickItem *item)
{
    QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(item));
    WindowFixture::settle();
}
