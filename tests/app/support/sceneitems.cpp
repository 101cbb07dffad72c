/*
 * Finds Qt Quick items by walking the visual tree, measures them in scene coordinates, and clicks,
 * types and scrolls as a user would. The searches share one breadth-first walk and differ in what
 * they test, when they stop and whether hidden items count. Positions are read at the moment of
 * the call, so the functions that move or click something let WindowFixture run the layout around
 * it. A search without a match gives null or an empty list, which the caller checks before using
 * the item.
 */
#include "tests/app/support/sceneitems.h"

#include "tests/app/support/windowfixture.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <algorithm>

namespace {
enum class Hidden { Skipped, Visited };

// Visits the visible items (or all) breadth-first until visit returns true.
void walkVisible(QQuickItem *root, const std::function<bool(QQuickItem *)> &visit, Hidden hidden = Hidden::Skipped)
{
    QList<QQuickItem *> pending { root };
    while (!pending.isEmpty()) {
        QQuickItem *item = pending.takeFirst();
        // A hidden item is dropped together with its children, since they are queued only further
        // down.
        if (hidden == Hidden::Skipped && !item->isVisible())
            continue;
        if (visit(item))
            return;
        // Children go to the back of the queue, so an item near the root is found before a deeper
        // one that matches too.
        pending.append(item->childItems());
    }
}
} // namespace

QObject *SceneItems::builtSheet(QQuickWindow *window, const QString &name)
{
    // The host has to build the sheet before the lookup below, which would otherwise find nothing
    // on first use. Without a host the lookup alone decides.
    if (QObject *host = window->findChild<QObject *>(name + QStringLiteral("Host")))
        QMetaObject::invokeMethod(host, "built");
    return window->findChild<QObject *>(name);
}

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

QList<QQuickItem *> SceneItems::allNamed(QQuickItem *root, const QString &name)
{
    QList<QQuickItem *> found;
    walkVisible(
        root,
        [&](QQuickItem *item) {
            if (item->objectName() == name)
                found.append(item);
            return false;
        },
        Hidden::Visited);
    return found;
}

QQuickItem *SceneItems::visibleNamed(QQuickItem *root, const QString &name)
{
    // An item can be visible and still have no width, as before its layout; such a one is passed
    // over. The height is not looked at.
    return firstVisible(root,
                        [&name](const QQuickItem &item) { return item.objectName() == name && item.width() > 0; });
}

QQuickItem *SceneItems::visibleButtonShowing(QQuickItem *root, const QString &text)
{
    // The type is tested by its class name, which also holds for the buttons derived from it. The
    // text must match in full.
    return firstVisible(root, [&text](const QQuickItem &item) {
        return item.inherits("QQuickAbstractButton") && item.property("text").toString() == text;
    });
}

QQuickItem *SceneItems::delegateAt(QQuickItem *list, int index)
{
    // Stays null when the call can't be made, as on an item without itemAtIndex.
    QQuickItem *item = nullptr;
    // The type is named as the meta-object writes it.
    // clang-format off
    QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, item), Q_ARG(int, index));
    // clang-format on
    return item;
}

QRectF SceneItems::sceneRectOf(const QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

QRectF SceneItems::unclippedPart(const QQuickItem *item)
{
    QRectF shown = sceneRectOf(item);
    for (const QQuickItem *ancestor = item->parentItem(); ancestor; ancestor = ancestor->parentItem()) {
        // An item 100 wide at x 50 inside a clipping ancestor 120 wide at x 0 keeps a width of 70.
        // The item's own clip plays no part.
        if (ancestor->clip())
            shown &= sceneRectOf(ancestor);
    }
    return shown;
}

QPoint SceneItems::centreOf(const QQuickItem *item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

void SceneItems::click(QQuickWindow *window, const QQuickItem *item)
{
    // The centre is worked out from the geometry of the moment, so a layout still pending could
    // move the item away from under the click.
    WindowFixture::waitForLayout(*window);
    QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(item));
    WindowFixture::settle();
}

void SceneItems::type(QQuickWindow *window, const QString &text)
{
    // The text must keep to Latin-1: toLatin1 gives 0 for any other character.
    for (const QChar character : text)
        QTest::keyClick(window, character.toLatin1());
}

void SceneItems::scrollIntoView(QQuickItem *item)
{
    for (QQuickItem *ancestor = item->parentItem(); ancestor; ancestor = ancestor->parentItem()) {
        if (ancestor->inherits("QQuickFlickable")) {
            // Measured against the content item, the position doesn't depend on how far the view
            // is scrolled already. An item at 300 gives a contentY of 260, and one at 25 gives 0
            // rather than -15.
            const QPointF inContent = item->mapToItem(ancestor->property("contentItem").value<QQuickItem *>(), {});
            ancestor->setProperty("contentY", std::max(0.0, inContent.y() - 40));
            WindowFixture::settle();
            return;
        }
    }
}

void SceneItems::scrollToEnd(QQuickItem *item)
{
    for (QQuickItem *ancestor = item->parentItem(); ancestor; ancestor = ancestor->parentItem()) {
        if (ancestor->inherits("QQuickFlickable")) {
            // Content 1000 high with a bottom margin of 20 in a view 400 high ends at 620, for an
            // origin of 0. Content of 300 would give -80, so the top margin sets the lower limit
            // below.
            const qreal end = ancestor->property("originY").toReal() + ancestor->property("contentHeight").toReal()
                + ancestor->property("bottomMargin").toReal() - ancestor->height();
            ancestor->setProperty("contentY", std::max(-ancestor->property("topMargin").toReal(), end));
            WindowFixture::settle();
            return;
        }
    }
}

QStringList SceneItems::cutTexts(QQuickItem *root)
{
    QStringList cut;
    const QList<QQuickItem *> texts = allVisible(root, [](const QQuickItem &item) {
        return item.inherits("QQuickText") && item.width() > 0 && item.property("truncated").toBool();
    });
    for (const QQuickItem *text : texts)
        cut.append(text->property("text").toString());
    return cut;
}
