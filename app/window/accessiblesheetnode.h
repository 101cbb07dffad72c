#pragma once

#include "app/window/accessiblequicknode.h"

// A popup's node as a screen reader meets it: a modal sheet that is up is the active dialog, as
// a dialog window of its own would be. Qt Quick's node has no active state, so a reader counted
// the sheet the keys were in among the window's dialogs without them ("1 unfocused dialog").
// The rest is Qt Quick's node, which this one takes over.
class AccessibleSheetNode : public AccessibleQuickNode {
public:
    // Answers for every popup's item from now on; installing again does nothing.
    static void install();

    [[nodiscard]] QAccessible::State state() const override;

private:
    friend class AccessibleQuickNode;

    using AccessibleQuickNode::AccessibleQuickNode;

    [[nodiscard]] static bool wants(const QObject &object);
};
