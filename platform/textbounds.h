#pragma once

#include <QString>

// How long a text from outside (a file, a server, a calendar, a pasted line) may be where it
// enters: far more than a person writes, far less than what would take the machine to lay out.
namespace TextBounds {
// Titles and names, in UTF-16 units.
inline constexpr qsizetype nameLength = 4 * 1024;
// Notes, comments and descriptions, in UTF-16 units, and in bytes written as JSON text (where a
// control character takes six): a synced record with its note stays within what a sync server
// keeps of one change.
inline constexpr qsizetype noteLength = 256 * 1024;
inline constexpr qsizetype noteJsonBytes = 512 * 1024;
// What a row, card or result shows of a text on its line or few: more than any of them holds at
// any width, so cutting here changes nothing seen and keeps a long text from being laid out whole.
inline constexpr qsizetype shownLength = 1024;

// The text cut to at most `length` units, never between the halves of a surrogate pair.
[[nodiscard]] QString cut(const QString &text, qsizetype length);
// How many units of the text's start a note keeps: at most noteLength, and no more than take
// noteJsonBytes written as JSON.
[[nodiscard]] qsizetype noteUnits(const QString &text);
[[nodiscard]] inline QString name(const QString &text)
{
    return cut(text, nameLength);
}
[[nodiscard]] inline QString note(const QString &text)
{
    return cut(text, noteUnits(text));
}
[[nodiscard]] inline QString shown(const QString &text)
{
    return cut(text, shownLength);
}

// Cuts the texts of one read and counts those it cut, so the reader can say that a bound was hit.
class Cutter {
public:
    [[nodiscard]] QString name(const QString &text) { return bounded(text, nameLength); }
    [[nodiscard]] QString note(const QString &text) { return bounded(text, noteUnits(text)); }
    [[nodiscard]] int cutCount() const { return m_cut; }

private:
    [[nodiscard]] QString bounded(const QString &text, qsizetype length);

    int m_cut = 0;
};
} // namespace TextBounds
