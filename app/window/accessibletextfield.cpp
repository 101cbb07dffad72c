/*
 * Answers a reader's questions about the text around an offset from a copy of the field's whole
 * text. A question passes from the interface's method through wholeText to segment, which cuts the
 * text at its boundaries, finds the piece that holds the offset and steps to a neighbour if asked;
 * answer then hands text and offsets back. Selection, caret and geometry go straight to Qt Quick's
 * text interface, and interface_cast offers this node's own just while that one exists.
 */
#include "app/window/accessibletextfield.h"

#include "app/window/accessibleattached.h"

#include <QAccessible>
#include <QTextBoundaryFinder>
#include <algorithm>

namespace {
bool endsLine(QChar character)
{
    return character == u'\n' || character == QChar::ParagraphSeparator || character == QChar::LineSeparator;
}

// Where the segments of the boundary start, with 0 and the text's end: the segments lie between
// two neighbours.
QList<int> boundaries(const QString &text, QAccessible::TextBoundaryType boundary)
{
    // The 0 is there even for an empty text. By line, "ab\ncd" gives { 0, 3, 5 }: the segments [0,
    // 3) and [3, 5), the line break belonging to the line it ends.
    QList<int> starts { 0 };
    const auto length = static_cast<int>(text.size());
    // Keeps the starts rising and leaves the text's end to the append below. So "ab\n" by line
    // gives { 0, 3 }, without an empty line after the break.
    const auto add = [&starts, length](int at) {
        if (at > starts.back() && at < length)
            starts.append(at);
    };
    switch (boundary) {
    case QAccessible::CharBoundary:
        for (int at = 1; at < length; ++at)
            add(at);
        break;
    case QAccessible::WordBoundary:
    case QAccessible::SentenceBoundary: {
        QTextBoundaryFinder finder(
            boundary == QAccessible::WordBoundary ? QTextBoundaryFinder::Word : QTextBoundaryFinder::Sentence, text);
        // Each step moves on, so the walk ends at the text's end.
        for (qsizetype at = finder.toNextBoundary(); at > 0 && at < length; at = finder.toNextBoundary()) {
            // The word finder also stops where a word ends. Counting the starts alone leaves the
            // space with the word before it: "one two" gives { 0, 4, 7 }.
            if (boundary == QAccessible::SentenceBoundary
                || finder.boundaryReasons() & QTextBoundaryFinder::StartOfItem)
                add(static_cast<int>(at));
        }
        break;
    }
    case QAccessible::LineBoundary:
    case QAccessible::ParagraphBoundary:
        for (int at = 0; at < length; ++at) {
            if (endsLine(text.at(at)))
                add(at + 1);
        }
        break;
    case QAccessible::NoBoundary:
        break;
    }
    // An empty text keeps its lone 0, which bounds no segment; a second 0 would make an empty one.
    if (length > 0)
        starts.append(length);
    return starts;
}

// The index of the segment that holds the offset in the boundaries' segments: at the end of the
// text a character is past the last, any longer segment the last one.
qsizetype segmentIndex(const QList<int> &starts, int offset, QAccessible::TextBoundaryType boundary)
{
    // The last start at or before the offset: in { 0, 4, 7 } offset 5 has its upper bound at 2, so
    // the index is 1, the segment [4, 7).
    const auto index = std::upper_bound(starts.begin(), starts.end(), offset) - starts.begin() - 1;
    // Offset 7 in { 0, 4, 7 } gives index 2, where no segment starts, so a word steps back to 1. A
    // character does not, so that the one before the end is the last character and there is none
    // at the end.
    if (offset == starts.back() && boundary != QAccessible::CharBoundary)
        return std::max<qsizetype>(index - 1, 0);
    return index;
}

AccessibleTextField::Segment segment(const QString &text, int offset, QAccessible::TextBoundaryType boundary, int step)
{
    const auto length = static_cast<int>(text.size());
    if (offset == -1)
        offset = length;
    if (offset < 0 || offset > length)
        return {};
    const QList<int> starts = boundaries(text, boundary);
    const qsizetype index = segmentIndex(starts, offset, boundary) + step;
    // A segment needs a start and a boundary after it. An empty text, or a step past the first or
    // last segment, has none and gives the empty segment at -1.
    if (index < 0 || index + 1 >= starts.size())
        return {};
    const int start = starts.at(index);
    const int end = starts.at(index + 1);
    return { text.mid(start, end - start), start, end };
}
} // namespace

void AccessibleTextField::install()
{
    installFactory<AccessibleTextField>();
}

bool AccessibleTextField::wants(const QObject &object)
{
    // Matching by class name takes in derived types too, such as the text fields of Qt Quick
    // Controls. The item must also have the attached object that find looks for.
    return (object.inherits("QQuickTextInput") || object.inherits("QQuickTextEdit"))
        && AccessibleAttached::find(object) != nullptr;
}

AccessibleTextField::Segment AccessibleTextField::segmentAt(const QString &text, int offset,
                                                            QAccessible::TextBoundaryType boundary)
{
    return segment(text, offset, boundary, 0);
}

AccessibleTextField::Segment AccessibleTextField::segmentBefore(const QString &text, int offset,
                                                                QAccessible::TextBoundaryType boundary)
{
    return segment(text, offset, boundary, -1);
}

AccessibleTextField::Segment AccessibleTextField::segmentAfter(const QString &text, int offset,
                                                               QAccessible::TextBoundaryType boundary)
{
    return segment(text, offset, boundary, 1);
}

QAccessibleTextInterface *AccessibleTextField::quickText() const
{
    return static_cast<QAccessibleTextInterface *>(quick().interface_cast(QAccessible::TextInterface));
}

QString AccessibleTextField::wholeText() const
{
    // Without a text interface the text is empty, so the questions around an offset get the empty
    // segment at -1.
    QAccessibleTextInterface *quick = quickText();
    return quick ? quick->text(0, quick->characterCount()) : QString();
}

QString AccessibleTextField::answer(const Segment &segment, int *startOffset, int *endOffset)
{
    *startOffset = segment.start;
    *endOffset = segment.end;
    return segment.text;
}

void *AccessibleTextField::interface_cast(QAccessible::InterfaceType type)
{
    // The cast picks the text interface's part of this object before the pointer becomes void: it
    // is the second base, so the address of the node itself would be the wrong one for a caller
    // that casts it back. Null while Qt Quick's node has no text interface, since the methods
    // below need one to pass their questions to.
    if (type == QAccessible::TextInterface)
        return quickText() ? static_cast<QAccessibleTextInterface *>(this) : nullptr;
    return AccessibleQuickNode::interface_cast(type);
}

void AccessibleTextField::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    quickText()->selection(selectionIndex, startOffset, endOffset);
}

int AccessibleTextField::selectionCount() const
{
    return quickText()->selectionCount();
}

void AccessibleTextField::addSelection(int startOffset, int endOffset)
{
    quickText()->addSelection(startOffset, endOffset);
}

void AccessibleTextField::removeSelection(int selectionIndex)
{
    quickText()->removeSelection(selectionIndex);
}

void AccessibleTextField::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    quickText()->setSelection(selectionIndex, startOffset, endOffset);
}

int AccessibleTextField::cursorPosition() const
{
    return quickText()->cursorPosition();
}

void AccessibleTextField::setCursorPosition(int position)
{
    quickText()->setCursorPosition(position);
}

QString AccessibleTextField::text(int startOffset, int endOffset) const
{
    return quickText()->text(startOffset, endOffset);
}

QString AccessibleTextField::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                              int *endOffset) const
{
    // By word, offset 5 in "one two" lies in [4, 7), so this answers "one " with 0 and 4. Offset 1
    // lies in the first word and gets an empty text with -1 and -1.
    return answer(segmentBefore(wholeText(), offset, boundaryType), startOffset, endOffset);
}

QString AccessibleTextField::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                             int *endOffset) const
{
    // By word, offset 1 in "one two" gets "two" with 4 and 7; offset 5, in the last word, gets -1
    // and -1.
    return answer(segmentAfter(wholeText(), offset, boundaryType), startOffset, endOffset);
}

QString AccessibleTextField::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                          int *endOffset) const
{
    return answer(segmentAt(wholeText(), offset, boundaryType), startOffset, endOffset);
}

int AccessibleTextField::characterCount() const
{
    return quickText()->characterCount();
}

QRect AccessibleTextField::characterRect(int offset) const
{
    return quickText()->characterRect(offset);
}

int AccessibleTextField::offsetAtPoint(const QPoint &point) const
{
    return quickText()->offsetAtPoint(point);
}

void AccessibleTextField::scrollToSubstring(int startIndex, int endIndex)
{
    quickText()->scrollToSubstring(startIndex, endIndex);
}

QString AccessibleTextField::attributes(int offset, int *startOffset, int *endOffset) const
{
    // The length itself counts as inside, so a caret behind the last character still gets the run.
    // Here -1 is out of range, not the text's end as it is for the segments.
    const int length = characterCount();
    const bool inside = offset >= 0 && offset <= length;
    *startOffset = inside ? 0 : -1;
    *endOffset = inside ? length : -1;
    return {};
}
