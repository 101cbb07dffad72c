#pragma once

#include "app/window/accessiblequicknode.h"

#include <QAccessibleInterface>

// A text field or area as a screen reader reads it. Qt 6.4's own node for Qt Quick's text items
// answers every offset with an empty run of text attributes, so a reader that reads the line at
// the caret run by run finds nothing to say, and it loops for ever when asked for the word at the
// end of the text. This node answers the runs and the text around an offset itself and leaves
// the rest (name, state, place in the tree, selection, geometry) to Qt Quick's node, which it
// takes over.
class AccessibleTextField : public AccessibleQuickNode, public QAccessibleTextInterface {
public:
    // Answers for every editable text item from now on; installing again does nothing.
    static void install();

    // The text around an offset by the boundary a reader asks for: [start, end) with its text, an
    // empty text at -1 when there is none. An offset of -1 is the end of the text.
    struct Segment {
        QString text;
        int start = -1;
        int end = -1;
    };
    [[nodiscard]] static Segment segmentAt(const QString &text, int offset, QAccessible::TextBoundaryType boundary);
    [[nodiscard]] static Segment segmentBefore(const QString &text, int offset, QAccessible::TextBoundaryType boundary);
    [[nodiscard]] static Segment segmentAfter(const QString &text, int offset, QAccessible::TextBoundaryType boundary);

    using AccessibleQuickNode::text;
    void *interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTextInterface: the runs and the text around an offset answered here, the
    // rest by Qt Quick's node.
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    [[nodiscard]] int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    [[nodiscard]] int cursorPosition() const override;
    void setCursorPosition(int position) override;
    [[nodiscard]] QString text(int startOffset, int endOffset) const override;
    [[nodiscard]] QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                           int *endOffset) const override;
    [[nodiscard]] QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                          int *endOffset) const override;
    [[nodiscard]] QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                       int *endOffset) const override;
    [[nodiscard]] int characterCount() const override;
    [[nodiscard]] QRect characterRect(int offset) const override;
    [[nodiscard]] int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    // The field's text is in one style: one run, with no attribute of its own, covers it all.
    [[nodiscard]] QString attributes(int offset, int *startOffset, int *endOffset) const override;

private:
    friend class AccessibleQuickNode;

    using AccessibleQuickNode::AccessibleQuickNode;

    [[nodiscard]] static bool wants(const QObject &object);
    // Qt Quick's text interface, which it offers while the item's role is editable text.
    [[nodiscard]] QAccessibleTextInterface *quickText() const;
    [[nodiscard]] QString wholeText() const;
    static QString answer(const Segment &segment, int *startOffset, int *endOffset);
};
