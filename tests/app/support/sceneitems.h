#pragma once

#include <QList>
#include <QPoint>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>

class QObject;
class QQuickItem;
class QQuickWindow;

// Finding items on screen: list delegates and popups have no QObject parent to find them by, so
// these walk the visual tree breadth-first from a root, skipping hidden items unless they say not.
namespace SceneItems {
using Wanted = std::function<bool(const QQuickItem &)>;

// A sheet that the window builds when it first opens (its host is named after it with "Host"),
// built now if need be; null when there is no such sheet.
[[nodiscard]] QObject *builtSheet(QQuickWindow *window, const QString &name);
// The first visible item for which wanted holds.
[[nodiscard]] QQuickItem *firstVisible(QQuickItem *root, const Wanted &wanted);
// Every visible item for which wanted holds.
[[nodiscard]] QList<QQuickItem *> allVisible(QQuickItem *root, const Wanted &wanted);
// Every item of that name, shown or hidden.
[[nodiscard]] QList<QQuickItem *> allNamed(QQuickItem *root, const QString &name);
// The first visible item of that name with a size.
[[nodiscard]] QQuickItem *visibleNamed(QQuickItem *root, const QString &name);
// The first visible button that shows that text, such as an entry of an open drop-down.
[[nodiscard]] QQuickItem *visibleButtonShowing(QQuickItem *root, const QString &text);
// The delegate a list view keeps for the row, or null while it has none: not made yet, still being
// built (already in the list's content, but Qt draws it only once the list places it), or dropped.
[[nodiscard]] QQuickItem *delegateAt(QQuickItem *list, int index);
// The item's rectangle in scene coordinates (a text's bounding rectangle is its text's instead).
[[nodiscard]] QRectF sceneRectOf(const QQuickItem *item);
// The part of the item's rectangle that its clipping ancestors let show, in scene coordinates.
[[nodiscard]] QRectF unclippedPart(const QQuickItem *item);
// The item's centre in scene coordinates, where a click lands on it.
[[nodiscard]] QPoint centreOf(const QQuickItem *item);
// A left click on the item's centre once the window's pending layout has run, then the window
// settles.
void click(QQuickWindow *window, const QQuickItem *item);
// Types the text into the item that has the keys, one key press per character.
void type(QQuickWindow *window, const QString &text);
// Scrolls the nearest flickable that holds the item until the item is in view near its top.
void scrollIntoView(QQuickItem *item);
// Scrolls the nearest flickable that holds the item to its end, as far as its scroll bar goes.
void scrollToEnd(QQuickItem *item);
// The texts of the visible labels under the root that are cut short (elided), so a view can be
// checked at a larger text size.
[[nodiscard]] QStringList cutTexts(QQuickItem *root);
} // namespace SceneItems
