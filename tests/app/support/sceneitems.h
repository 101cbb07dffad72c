#pragma once

#include <QPoint>
#include <QString>

class QQuickItem;

// Finding items on screen by name: list delegates and popups have no QObject parent to find them by.
namespace SceneItems {
// The first visible item of that name with a size, searched breadth-first from root.
[[nodiscard]] QQuickItem *visibleNamed(QQuickItem *root, const QString &name);
// The first visible button under root that shows that text, such as an entry of an open drop-down.
[[nodiscard]] QQuickItem *visibleButtonShowing(QQuickItem *root, const QString &text);
// The item's centre in scene coordinates, where a click lands on it.
[[nodiscard]] QPoint centreOf(const QQuickItem *item);
// Scrolls the nearest flickable that holds the item until the item is in view near its top.
void scrollIntoView(QQuickItem *item);
} // namespace SceneItems
