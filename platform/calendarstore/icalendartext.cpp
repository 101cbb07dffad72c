/*
 * Cuts iCalendar text into logical lines and nested components by byte offset, and applies edits
 * as splices over the same offsets. The constructor builds the whole index in one pass, and the
 * lookups work from it. An edit holds a reference to the text it was made from, so that object
 * must outlive it. Edits look only at the original text: a change already recorded is not seen by
 * the next one, and the new bytes come together in result().
 */
#include "platform/calendarstore/icalendartext.h"

#include <algorithm>

namespace {
// The mark stays in the text but lies before the first line, so a BEGIN there is recognised and
// result() still copies the mark.
const QByteArray byteOrderMark = "\xEF\xBB\xBF";

// The length of the line break at i, or 0 when none starts there.
qsizetype lineBreakAt(const QByteArray &text, qsizetype i)
{
    if (text[i] == '\n')
        return 1;
    // CRLF has to count as one break of 2 bytes: taken as two, its LF would show up as a blank
    // line. A CR as the last byte is a break of 1.
    if (text[i] == '\r')
        return i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
    return 0;
}
} // namespace

ICalendarText::ICalendarText(QByteArray text)
    : m_text(std::move(text))
    , m_lineBreak("\r\n")
{
    // Indexes of the components still waiting for their END, innermost last.
    QList<qsizetype> open;
    qsizetype begin = m_text.startsWith(byteOrderMark) ? byteOrderMark.size() : 0;
    while (begin < m_text.size()) {
        // Until a break is found the line runs to the end of the text, so a last line without a
        // break has contentEnd equal to end.
        Line line { begin, m_text.size(), m_text.size(), {} };
        for (qsizetype i = begin; i < m_text.size(); ++i) {
            const qsizetype breakLength = lineBreakAt(m_text, i);
            if (!breakLength)
                continue;
            // Each break inside the first line, folds included, overwrites this, so the last one
            // stays.
            if (m_lines.isEmpty())
                m_lineBreak = m_text.sliced(i, breakLength);
            const qsizetype next = i + breakLength;
            if (next < m_text.size() && (m_text[next] == ' ' || m_text[next] == '\t')) {
                i = next; // a fold: the line goes on
                continue;
            }
            line.contentEnd = i;
            line.end = next;
            break;
        }
        const ICalendarContentLine parsed = ICalendarContentLine::parse(unfolded(line));
        line.name = parsed.name.trimmed().toUpper();
        const qsizetype index = m_lines.size();
        m_lines.append(line);
        // Moved on before the checks below, because their continue goes straight to the next line.
        begin = line.end;

        const QByteArray kind = parsed.value.trimmed().toUpper();
        if (line.name == "BEGIN") {
            // endLine starts as the BEGIN line, so a component that is never closed has no
            // property lines.
            m_components.append({ kind, open.isEmpty() ? -1 : open.last(), index, index });
            open.append(m_components.size() - 1);
        } else if (line.name == "END") {
            // An END that does not match the innermost open component closes nothing, and the scan
            // goes on.
            if (open.isEmpty() || m_components[open.last()].kind != kind) {
                m_wellFormed = false;
                continue;
            }
            m_components[open.takeLast()].endLine = index;
        }
    }
    if (!open.isEmpty())
        m_wellFormed = false;
}

// Each break before contentEnd is a fold, as the constructor ends a line at the first break that
// is not. Joining bytes makes a UTF-8 character split by a fold whole before it is decoded.
QByteArray ICalendarText::unfolded(const Line &line) const
{
    QByteArray content;
    content.reserve(line.contentEnd - line.begin);
    for (qsizetype i = line.begin; i < line.contentEnd; ++i) {
        if (const qsizetype breakLength = lineBreakAt(m_text, i)) {
            i += breakLength; // and the space or tab that marks the fold
            continue;
        }
        content += m_text[i];
    }
    return content;
}

ICalendarContentLine ICalendarText::contentLine(qsizetype line) const
{
    return ICalendarContentLine::parse(unfolded(m_lines[line]));
}

QList<qsizetype> ICalendarText::propertyLines(qsizetype component) const
{
    const Component &c = m_components[component];
    QList<qsizetype> properties;
    // Counts the inner components entered: a VALARM's BEGIN makes it 1 and its END 0 again, so a
    // TRIGGER between them is not taken for the event's own.
    int depth = 0;
    for (qsizetype line = c.beginLine + 1; line < c.endLine; ++line) {
        const QByteArray &name = m_lines[line].name;
        if (name == "BEGIN")
            ++depth;
        else if (name == "END")
            --depth;
        else if (depth == 0 && !name.isEmpty())
            properties.append(line);
    }
    return properties;
}

// The name must be in upper case, as the lines store theirs.
qsizetype ICalendarText::propertyLine(qsizetype component, const QByteArray &name) const
{
    for (const qsizetype line : propertyLines(component)) {
        if (m_lines[line].name == name)
            return line;
    }
    return -1;
}

// The view points into this object's text and is valid only as long as that is.
QByteArrayView ICalendarText::bytesOf(qsizetype component) const
{
    const Component &c = m_components[component];
    const qsizetype begin = m_lines[c.beginLine].begin;
    return QByteArrayView(m_text).sliced(begin, m_lines[c.endLine].end - begin);
}

ICalendarTextEdit::ICalendarTextEdit(const ICalendarText &text)
    : m_text(text)
{
}

// Call it at most once for a property of a component: each call starts from the original line, and
// two replacements of one line would overlap in result().
void ICalendarTextEdit::setProperty(qsizetype component, const QByteArray &name, const QByteArray &value,
                                    const QList<std::pair<QByteArray, QByteArray>> &parameters,
                                    const QList<QByteArray> &dropped)
{
    const QList<ICalendarText::Line> &lines = m_text.lines();
    qsizetype first = -1;
    for (const qsizetype line : m_text.propertyLines(component)) {
        if (lines[line].name != name)
            continue;
        if (first < 0)
            first = line;
        else
            replaceLine(line, {});
    }
    ICalendarContentLine written { name, {}, value };
    if (first >= 0) {
        written = m_text.contentLine(first);
        written.value = value;
    }
    // An empty parameter (";;") makes the line one no reader takes once its neighbours go.
    written.parameters.removeIf([](const QByteArray &parameter) { return parameter.trimmed().isEmpty(); });
    // Dropping comes before setting, so a key given in both lists is still written.
    for (const QByteArray &key : dropped)
        written.removeParameter(key);
    for (const auto &[key, parameterValue] : parameters)
        written.setParameter(key, parameterValue);

    if (first >= 0) {
        if (written != m_text.contentLine(first)) {
            const ICalendarText::Line &line = lines[first];
            // The replaced line keeps its own break, which may differ from the file's and is empty
            // for a last line without one.
            const QByteArrayView lineBreak =
                QByteArrayView(m_text.text()).sliced(line.contentEnd, line.end - line.contentEnd);
            replaceLine(first, written.folded(m_text.lineBreak()) + lineBreak.toByteArray());
        }
        return;
    }
    const ICalendarText::Component &c = m_text.components()[component];
    // With no inner component the new line goes right before END.
    qsizetype before = c.endLine;
    for (qsizetype line = c.beginLine + 1; line < c.endLine; ++line) {
        if (lines[line].name == "BEGIN") {
            before = line;
            break;
        }
    }
    insertAt(lines[before].begin, written.folded(m_text.lineBreak()) + m_text.lineBreak());
}

void ICalendarTextEdit::removeProperties(qsizetype component, const QByteArray &name)
{
    for (const qsizetype line : m_text.propertyLines(component)) {
        if (m_text.lines()[line].name == name)
            replaceLine(line, {});
    }
}

void ICalendarTextEdit::insertAfter(qsizetype component, const QByteArray &bytes)
{
    insertAt(m_text.lines()[m_text.components()[component].endLine].end, bytes);
}

// The range takes in the line break, so empty bytes remove the line whole. emplace puts equal keys
// last, which keeps earlier insertions at this offset ahead.
void ICalendarTextEdit::replaceLine(qsizetype line, const QByteArray &bytes)
{
    const ICalendarText::Line &replaced = m_text.lines()[line];
    m_splices.emplace(replaced.begin, Splice { replaced.end, bytes });
}

void ICalendarTextEdit::insertAt(qsizetype offset, const QByteArray &bytes)
{
    // Ahead of a replacement at the same offset, after earlier insertions there.
    auto position = m_splices.lower_bound(offset);
    // An insertion ends where it begins, a replacement later. With insertions at 120 and a
    // replacement of 120 to 140, the insertions must come first, or copying would already stand at
    // 140 when they are reached.
    while (position != m_splices.end() && position->first == offset && position->second.end == offset)
        ++position;
    m_splices.emplace_hint(position, offset, Splice { offset, bytes });
}

QByteArray ICalendarTextEdit::result() const
{
    const QByteArray &text = m_text.text();
    QByteArray out;
    out.reserve(text.size() + 1024);
    // The offset in the original up to which everything is dealt with. For a splice of 120 to 140,
    // bytes 0 to 119 are copied, the new bytes added, and copying resumes at 140.
    qsizetype copied = 0;
    for (const auto &[begin, splice] : m_splices) {
        out += QByteArrayView(text).sliced(copied, begin - copied);
        out += splice.bytes;
        copied = splice.end;
    }
    out += QByteArrayView(text).sliced(copied);
    return out;
}
