#pragma once

#include "app/window/accessiblequicknode.h"

#include <QList>

// A window's node as a screen reader meets it: while a modal sheet holds the window, its children
// leave out what lies behind the sheet (`AccessibleSheet::keepsFromReader`), so that a reader's
// review meets the sheet and the menu bar only, and every node keeps its parent. The rest is Qt
// Quick's node, which this one takes over.
class AccessibleWindowNode : public AccessibleQuickNode {
public:
    // Answers for every Qt Quick window from now on; installing again does nothing.
    static void install();

    [[nodiscard]] QAccessibleInterface *childAt(int x, int y) const override;
    [[nodiscard]] QAccessibleInterface *child(int index) const override;
    [[nodiscard]] int childCount() const override;
    [[nodiscard]] int indexOfChild(const QAccessibleInterface *child) const override;

private:
    friend class AccessibleQuickNode;

    using AccessibleQuickNode::AccessibleQuickNode;

    [[nodiscard]] static bool wants(const QObject &object);
    // Whether a sheet keeps the node from the reader.
    [[nodiscard]] static bool keptFromReader(const QAccessibleInterface &node);
    // Qt Quick's children of the window, but those a sheet keeps from the reader.
    [[nodiscard]] QList<QAccessibleInterface *> reachable() const;
};
