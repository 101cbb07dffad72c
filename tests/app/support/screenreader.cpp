#include "tests/app/support/screenreader.h"

#include "tests/app/support/windowfixture.h"

#include <QAccessible>
#include <functional>

namespace ScreenReader {

namespace {
// Deep trees are a fault of their own; the walk stops here rather than run without end.
constexpr int deepestLevel = 80;
} // namespace

void start()
{
    QAccessible::setActive(true);
    // What hears of it later in the turn (a sheet taking the window out of reach) has run.
    WindowFixture::settle();
}

QAccessibleInterface *nodeOf(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

QList<QAccessibleInterface *> nodesUnder(QObject *root)
{
    QList<QAccessibleInterface *> nodes;
    std::function<void(QAccessibleInterface *, int)> walk = [&](QAccessibleInterface *node, int level) {
        if (level > deepestLevel)
            return;
        for (int i = 0; i < node->childCount(); ++i) {
            if (QAccessibleInterface *child = node->child(i)) {
                nodes.append(child);
                walk(child, level + 1);
            }
        }
    };
    if (QAccessibleInterface *node = nodeOf(root))
        walk(node, 0);
    return nodes;
}

QAccessibleInterface *focusedNodeUnder(QObject *root)
{
    // A focus scope reports focus too: the innermost node is the one a reader speaks.
    QAccessibleInterface *focused = nullptr;
    for (QAccessibleInterface *node : nodesUnder(root)) {
        if (node->state().focused && !node->state().invisible)
            focused = node;
    }
    return focused;
}

} // namespace ScreenReader
