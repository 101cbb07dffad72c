/*
 * Checks what a screen reader hears from text fields, first in pure text functions and then in
 * live Qt Quick items. The first test passes strings straight to the segment functions of
 * AccessibleTextField, with no window or item involved. The second installs the accessible nodes,
 * builds a field and an area from QML in a window, starts the reader and then asks each item's
 * node for its line, name, role and parent. The caret is moved through the item's own property, so
 * the answers depend on the item's current state.
 */
#include "app/window/accessibletextfield.h"

#include "tests/app/support/screenreader.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
// Picks which of the three segment functions a row calls: the segment that ends before the
// offset's own, the one around it, or the one that follows.
enum class Side { Before, At, After };

// The text around an offset by each boundary a reader asks for, at the ends of the text too,
// where Qt's own answer for a word looped for ever.
TEST(AccessibleTextFieldTest, TheTextAroundAnOffsetFollowsEachBoundary)
{
    const QString title = u"Quarterly report"_s;
    const QString lines = u"First line\nSecond"_s;
    const struct {
        const char *what;
        QString text;
        Side side;
        // Counts from 0 up to the text's length, which is 16 for the title, and -1 stands for that
        // end. 17 is past it, so even a line, which does exist at 16, gives nothing there.
        int offset;
        QAccessible::TextBoundaryType boundary;
        // The end is exclusive and a separator belongs to the segment it closes: "First line" has
        // 10 characters, its newline sits at 10, so the line runs from 0 to 11 and "Second" starts
        // at 11. Empty braces expect a default Segment, the answer when there is no such segment.
        AccessibleTextField::Segment expected;
    } cases[] = {
        { "the word at the end", title, Side::At, 16, QAccessible::WordBoundary, { u"report"_s, 10, 16 } },
        { "the first word with its space", title, Side::At, 0, QAccessible::WordBoundary, { u"Quarterly "_s, 0, 10 } },
        { "the word before", title, Side::Before, 12, QAccessible::WordBoundary, { u"Quarterly "_s, 0, 10 } },
        { "no word after the last", title, Side::After, 12, QAccessible::WordBoundary, {} },
        { "no character at the end", title, Side::At, 16, QAccessible::CharBoundary, {} },
        { "the last character before the end", title, Side::Before, 16, QAccessible::CharBoundary, { u"t"_s, 15, 16 } },
        { "the one line at the end", title, Side::At, 16, QAccessible::LineBoundary, { title, 0, 16 } },
        { "the line at -1, the end", title, Side::At, -1, QAccessible::LineBoundary, { title, 0, 16 } },
        { "no line before the first", title, Side::Before, 3, QAccessible::LineBoundary, {} },
        { "a line with its end", lines, Side::At, 3, QAccessible::LineBoundary, { u"First line\n"_s, 0, 11 } },
        { "the last line at the end", lines, Side::At, 17, QAccessible::LineBoundary, { u"Second"_s, 11, 17 } },
        { "the line after", lines, Side::After, 0, QAccessible::LineBoundary, { u"Second"_s, 11, 17 } },
        { "the line before", lines, Side::Before, 12, QAccessible::LineBoundary, { u"First line\n"_s, 0, 11 } },
        { "a paragraph after its separator",
          u"One\u2029Two"_s,
          Side::At,
          4,
          QAccessible::ParagraphBoundary,
          { u"Two"_s, 4, 7 } },
        { "the sentence at the end",
          u"Hi there. Bye."_s,
          Side::At,
          14,
          QAccessible::SentenceBoundary,
          { u"Bye."_s, 10, 14 } },
        { "the whole text", title, Side::At, 5, QAccessible::NoBoundary, { title, 0, 16 } },
        { "nothing past the end", title, Side::At, 17, QAccessible::LineBoundary, {} },
        { "nothing in an empty text", QString(), Side::At, 0, QAccessible::LineBoundary, {} },
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.what);
        // For "the word before", offset 12 lies in "report" (10 to 16), so segmentBefore skips
        // that whole word and gives "Quarterly " from 0 to 10, not the part of "report" left of
        // the offset.
        const AccessibleTextField::Segment found = testCase.side == Side::Before
            ? AccessibleTextField::segmentBefore(testCase.text, testCase.offset, testCase.boundary)
            : testCase.side == Side::At
            ? AccessibleTextField::segmentAt(testCase.text, testCase.offset, testCase.boundary)
            : AccessibleTextField::segmentAfter(testCase.text, testCase.offset, testCase.boundary);
        EXPECT_EQ(found.text, testCase.expected.text);
        EXPECT_EQ(found.start, testCase.expected.start);
        EXPECT_EQ(found.end, testCase.expected.end);
    }
}

// A field and an area read their text to a reader: one run of attributes covers it, the line at
// the caret is the text, and the rest of the node (its role, name and place in the tree) is
// still Qt Quick's.
TEST(AccessibleTextFieldTest, TextItemsReadTheirLineAtTheCaretAndKeepTheirPlaceInTheTree)
{
    // Qt keeps the accessible node it first makes for an object, so this comes before any item
    // exists.
    AccessibleTextField::install();
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import QtQuick.Controls
        Item {
            width: 300; height: 200
            Accessible.role: Accessible.Pane
            Accessible.name: "Editor"
            TextField { objectName: "field"; width: 200; text: "Quarterly report"; Accessible.name: "Task title" }
            TextArea { objectName: "area"; y: 60; width: 200; text: "Notes\nOn two lines"; Accessible.name: "Notes" }
        }
    )",
                      QUrl());
    std::unique_ptr<QObject> root(component.create());
    ASSERT_NE(root, nullptr) << component.errorString().toStdString();
    QQuickWindow window;
    // Sets the visual parent alone; root still owns the item and deletes it at the end of the
    // test.
    qobject_cast<QQuickItem *>(root.get())->setParentItem(window.contentItem());
    ScreenReader::start();

    const struct {
        const char *item;
        QString name;
        // In the area, "Notes" takes 0 to 5 and its newline is at 5, so caret 2 is in the first
        // line and caret 18 is the very end of "On two lines" (6 to 18).
        int caret;
        QString line;
    } fields[] = {
        { "field", u"Task title"_s, 16, u"Quarterly report"_s },
        { "field", u"Task title"_s, 3, u"Quarterly report"_s },
        { "area", u"Notes"_s, 2, u"Notes"_s },
        { "area", u"Notes"_s, 18, u"On two lines"_s },
    };
    for (const auto &field : fields) {
        SCOPED_TRACE(field.item);
        SCOPED_TRACE(field.caret);
        auto *item = root->findChild<QQuickItem *>(QString::fromLatin1(field.item));
        ASSERT_NE(item, nullptr);
        // Set by name, since a TextField and a TextArea share this property but no public C++ type
        // that has it.
        item->setProperty("cursorPosition", field.caret);
        QAccessibleInterface *node = ScreenReader::nodeOf(item);
        ASSERT_NE(node, nullptr);
        ASSERT_NE(node->textInterface(), nullptr);
        EXPECT_EQ(node->role(), QAccessible::EditableText);
        EXPECT_EQ(node->text(QAccessible::Name), field.name);
        EXPECT_EQ(ScreenReader::lineAtCaret(*node), field.line);
        // Starts at -1, which no run of attributes can give, so a call that leaves the values
        // alone fails the checks below.
        int start = -1;
        int end = -1;
        (void)node->textInterface()->attributes(1, &start, &end);
        EXPECT_EQ(start, 0);
        EXPECT_EQ(end, node->textInterface()->characterCount());
        QAccessibleInterface *parent = node->parent();
        ASSERT_NE(parent, nullptr);
        EXPECT_EQ(parent->text(QAccessible::Name), u"Editor"_s);
        // Going up to the parent and down again by index must reach the same node, or a reader
        // walking the tree would lose its place.
        EXPECT_EQ(parent->child(parent->indexOfChild(node)), node);
    }
}
} // namespace
