/*
 * Both searches walk childItems() depth first, a parent before its children. The root must not be
 * null, as it is dereferenced unchecked.
 */
#include "bench/support/itemsearch.h"

#include <QQuickItem>

QQuickItem *findItem(QQuickItem *root, const std::function<bool(const QQuickItem &)> &matches)
{
    if (matches(*root))
        return root;
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = findItem(child, matches))
            return found;
    }
    return nullptr;
}

QQuickItem *namedItem(QQuickItem *root, const QString &name)
{
    return findItem(root, [&name](const QQuickItem &item) { return item.objectName() == name; });
}

int countVisible(QQuickItem *root, const QString &name)
{
    // isVisible() already takes hidden ancestors into account, so a hidden item ends the count for
    // its whole subtree.
    if (!root->isVisible())
        return 0;
    int count = root->objectName() == name ? 1 : 0;
    for (QQuickItem *child : root->childItems())
        count += countVisible(child, name);
    return count;
}
