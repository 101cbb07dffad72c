#pragma once

#include <QList>

class QAccessibleInterface;
class QObject;

// The windows as a screen reader reads them, offscreen and without an accessibility bus: the
// accessible interfaces turned on, and the tree walked as a reader's review walks it. Offscreen
// Qt passes no accessibility events on, so what a reader is told shows in the states of the tree.
namespace ScreenReader {
// Turns accessibility on for what the windows show now, as a reader starting would: the
// controls build their accessible state (the offscreen platform starts with none), and the
// windows settle.
void start();
[[nodiscard]] QAccessibleInterface *nodeOf(QObject *object);
// Every node the review reaches below the root's node, depth first.
[[nodiscard]] QList<QAccessibleInterface *> nodesUnder(QObject *root);
// The innermost node below the root that reports itself focused, or null.
[[nodiscard]] QAccessibleInterface *focusedNodeUnder(QObject *root);
} // namespace ScreenReader
