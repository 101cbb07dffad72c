#pragma once

#include <QString>
#include <functional>

class QQuickItem;

// Finding a window's items the way a user sees them, for benchmarks that check what a frame shows.

// The first item of the tree under `root`, itself included, that `matches`; null when none does.
[[nodiscard]] QQuickItem *findItem(QQuickItem *root, const std::function<bool(const QQuickItem &)> &matches);
// The first item named `name` under `root`.
[[nodiscard]] QQuickItem *namedItem(QQuickItem *root, const QString &name);
// How many visible items named `name` there are under `root`; none under a hidden one.
[[nodiscard]] int countVisible(QQuickItem *root, const QString &name);
