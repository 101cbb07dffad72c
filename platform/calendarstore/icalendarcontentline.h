#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// One iCalendar content line, unfolded: its name, its parameters as written ("TZID=Europe/Berlin",
// quotes kept) and its value as written (escapes kept).
struct ICalendarContentLine {
    QByteArray name;
    QList<QByteArray> parameters;
    QByteArray value;

    // Cuts an unfolded line at the first ";" and the first ":" outside quotes; a line without
    // ":" is all name.
    [[nodiscard]] static ICalendarContentLine parse(QByteArrayView unfolded);

    // The parameter's key in upper case ("TZID" of "tzid=Europe/Berlin").
    [[nodiscard]] static QByteArray parameterKey(QByteArrayView parameter);
    // Sets the parameter in its place, or adds it last.
    void setParameter(const QByteArray &key, QByteArrayView value);
    void removeParameter(const QByteArray &key);

    // The unfolded line: name, parameters and value.
    [[nodiscard]] QByteArray unfolded() const;
    // The line folded as writers fold it, at 75 octets and never inside a UTF-8 character, the
    // continuations joined by this line break and a space; no final line break.
    [[nodiscard]] QByteArray folded(QByteArrayView lineBreak) const;

    friend bool operator==(const ICalendarContentLine &, const ICalendarContentLine &) = default;
};

// Text escaped for a TEXT value: backslash, semicolon, comma and line breaks.
[[nodiscard]] QByteArray icalendarEscapedText(QByteArrayView text);
// A TEXT value read back: "\n" and "\N" give a line break, other escapes the character.
[[nodiscard]] QByteArray icalendarUnescapedText(QByteArrayView value);
// A parameter value quoted when it holds ":", ";" or ",".
[[nodiscard]] QByteArray icalendarParameterValue(QByteArrayView value);
// The text with every line longer than libical reads in linear time folded, so a hostile
// megabyte-long line costs what a folded one does; the same text when no line is that long.
[[nodiscard]] QByteArray icalendarWithShortLines(const QByteArray &text);
