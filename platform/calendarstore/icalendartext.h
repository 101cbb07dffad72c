#pragma once

#include "platform/calendarstore/icalendarcontentline.h"

#include <QByteArray>
#include <QList>
#include <map>

// An iCalendar file's text as written, cut into content lines and components, so that an edit
// changes the few lines it means and every other byte stays as it was. Reads CRLF, LF and CR
// line breaks, folds by a space or a tab, and a leading byte order mark.
class ICalendarText {
public:
    struct Line {
        qsizetype begin = 0;
        qsizetype contentEnd = 0; // before its line break
        qsizetype end = 0; // after its line break
        QByteArray name; // upper case; empty for a blank line
    };
    struct Component {
        QByteArray kind; // upper case, such as "VEVENT"
        qsizetype parent = -1; // index in components(); -1 at the top
        qsizetype beginLine = 0;
        qsizetype endLine = 0;
    };

    explicit ICalendarText(QByteArray text);

    [[nodiscard]] const QByteArray &text() const { return m_text; }
    // False when BEGIN and END lines do not pair up.
    [[nodiscard]] bool isWellFormed() const { return m_wellFormed; }
    [[nodiscard]] const QList<Line> &lines() const { return m_lines; }
    // In the order their BEGIN lines come.
    [[nodiscard]] const QList<Component> &components() const { return m_components; }
    // The line break of the first line, else CRLF.
    [[nodiscard]] const QByteArray &lineBreak() const { return m_lineBreak; }

    [[nodiscard]] ICalendarContentLine contentLine(qsizetype line) const;
    // The component's own property lines, without those of the components inside it.
    [[nodiscard]] QList<qsizetype> propertyLines(qsizetype component) const;
    // The first of the component's own properties with this name, or -1.
    [[nodiscard]] qsizetype propertyLine(qsizetype component, const QByteArray &name) const;
    // The component's bytes, BEGIN to END with its line break.
    [[nodiscard]] QByteArrayView bytesOf(qsizetype component) const;

private:
    [[nodiscard]] QByteArray unfolded(const Line &line) const;

    QByteArray m_text;
    QByteArray m_lineBreak;
    QList<Line> m_lines;
    QList<Component> m_components;
    bool m_wellFormed = true;
};

// Changes to an ICalendarText as replacements of whole lines and insertions between them,
// applied in one pass; what no change names is copied as it was.
class ICalendarTextEdit {
public:
    explicit ICalendarTextEdit(const ICalendarText &text);

    // Gives the component's first property of this name the value and these parameters
    // (key and value as written), keeping its other parameters in place, dropping those named
    // in dropped and empty ones, and removing further properties of the name. A line that comes out as it was
    // keeps its folding. A component without the property gets it before its inner components.
    void setProperty(qsizetype component, const QByteArray &name, const QByteArray &value,
                     const QList<std::pair<QByteArray, QByteArray>> &parameters = {},
                     const QList<QByteArray> &dropped = {});
    void removeProperties(qsizetype component, const QByteArray &name);
    // Bytes to go right after the component's END line, with their own line breaks.
    void insertAfter(qsizetype component, const QByteArray &bytes);

    [[nodiscard]] const ICalendarText &text() const { return m_text; }
    [[nodiscard]] QByteArray result() const;

private:
    void replaceLine(qsizetype line, const QByteArray &bytes);
    void insertAt(qsizetype offset, const QByteArray &bytes);

    const ICalendarText &m_text;
    // By offset in the original text: the bytes that replace [offset, end), or go in at offset.
    struct Splice {
        qsizetype end = 0;
        QByteArray bytes;
    };
    std::multimap<qsizetype, Splice> m_splices;
};
