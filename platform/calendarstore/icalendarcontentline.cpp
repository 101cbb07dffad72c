/*
 * Takes one unfolded iCalendar content line apart into name, parameters and value, changes its
 * parameters, and joins and folds it again. The functions after it prepare the parts: they escape
 * and unescape TEXT values, quote parameter values, and fold overlong lines before libical parses
 * a text. parse() keeps quotes and escapes as written, and setParameter() writes its value as
 * given, so a caller quotes or escapes first.
 */
#include "platform/calendarstore/icalendarcontentline.h"

namespace {
// Writers fold after this many octets; a continuation's leading space counts among them.
constexpr qsizetype foldWidth = 75;

// libical reads a line in pieces of 1024 bytes and joins them in time quadratic in its length.
constexpr qsizetype parserLineWidth = 1000;

// True for the second and later bytes of a UTF-8 character, whose top bits are 10. In "é" (C3 A9),
// A9 masks to 80 and counts, C3 masks to C0 and does not.
bool isUtf8Continuation(char byte)
{
    return (uchar(byte) & 0xC0) == 0x80;
}
} // namespace

ICalendarContentLine ICalendarContentLine::parse(QByteArrayView unfolded)
{
    ICalendarContentLine line;
    qsizetype pieceStart = 0;
    bool inName = true;
    bool quoted = false;
    // Closes the piece that ends before the separator at `at`: the first piece is the name, later
    // ones are parameters. The next piece starts after the separator.
    const auto endPiece = [&](qsizetype at) {
        const QByteArrayView piece = unfolded.sliced(pieceStart, at - pieceStart);
        if (inName)
            line.name = piece.toByteArray();
        else
            line.parameters.append(piece.toByteArray());
        inName = false;
        pieceStart = at + 1;
    };
    for (qsizetype i = 0; i < unfolded.size(); ++i) {
        const char c = unfolded[i];
        // A quoted separator belongs to the parameter: the colon in ALTREP="cid:x" does not start
        // the value.
        if (c == '"' && !inName) {
            quoted = !quoted;
        } else if (!quoted && c == ';') {
            endPiece(i);
        } else if (!quoted && c == ':') {
            endPiece(i);
            // Colons and semicolons after the first colon stay in the value.
            line.value = unfolded.sliced(i + 1).toByteArray();
            return line;
        }
    }
    // Without a colon, the rest becomes the name, or the last parameter if a semicolon came
    // before, and the value stays empty.
    endPiece(unfolded.size());
    return line;
}

QByteArray ICalendarContentLine::parameterKey(QByteArrayView parameter)
{
    const qsizetype equals = parameter.indexOf('=');
    return (equals < 0 ? parameter : parameter.first(equals)).toByteArray().trimmed().toUpper();
}

// The key must be in upper case, since it is compared with parameterKey(). Only the first match is
// replaced.
void ICalendarContentLine::setParameter(const QByteArray &key, QByteArrayView value)
{
    const QByteArray written = key + '=' + value.toByteArray();
    for (QByteArray &parameter : parameters) {
        if (parameterKey(parameter) == key) {
            parameter = written;
            return;
        }
    }
    parameters.append(written);
}

void ICalendarContentLine::removeParameter(const QByteArray &key)
{
    parameters.removeIf([&key](const QByteArray &parameter) { return parameterKey(parameter) == key; });
}

QByteArray ICalendarContentLine::unfolded() const
{
    QByteArray text = name;
    for (const QByteArray &parameter : parameters)
        text += ';' + parameter;
    return text + ':' + value;
}

QByteArray ICalendarContentLine::folded(QByteArrayView lineBreak) const
{
    const QByteArray text = unfolded();
    QByteArray result;
    result.reserve(text.size() + text.size() / (foldWidth - 1) * (lineBreak.size() + 1));
    qsizetype start = 0;
    qsizetype width = foldWidth;
    // The leading space takes one octet of each continuation, so 200 octets of ASCII are cut into
    // 75, 74 and 51.
    while (text.size() - start > width) {
        qsizetype cut = start + width;
        // text[cut] would open the next line, so the cut moves back to the first byte of a
        // character. Stopping at start + 1 keeps the loop advancing on malformed bytes.
        while (cut > start + 1 && isUtf8Continuation(text[cut]))
            --cut;
        result += QByteArrayView(text).sliced(start, cut - start);
        result += lineBreak;
        result += ' ';
        start = cut;
        width = foldWidth - 1;
    }
    result += QByteArrayView(text).sliced(start);
    return result;
}

QByteArray icalendarEscapedText(QByteArrayView text)
{
    QByteArray escaped;
    escaped.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        switch (c) {
        case '\\':
        case ';':
        case ',':
            escaped += '\\';
            escaped += c;
            break;
        case '\r':
            if (i + 1 < text.size() && text[i + 1] == '\n')
                break; // the "\n" that follows stands for both
            escaped += "\\n";
            break;
        case '\n':
            escaped += "\\n";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

QByteArray icalendarUnescapedText(QByteArrayView value)
{
    QByteArray text;
    text.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept. Elsewhere the pair is
        // consumed together, so an escaped backslash followed by "n" does not turn into a line
        // break.
        if (value[i] != '\\' || i + 1 == value.size()) {
            text += value[i];
            continue;
        }
        const char next = value[++i];
        text += next == 'n' || next == 'N' ? '\n' : next;
    }
    return text;
}

QByteArray icalendarParameterValue(QByteArrayView value)
{
    const bool needsQuotes = value.contains(':') || value.contains(';') || value.contains(',');
    return needsQuotes ? '"' + value.toByteArray() + '"' : value.toByteArray();
}

QByteArray icalendarWithShortLines(const QByteArray &text)
{
    const auto isBreak = [](char c) { return c == '\n' || c == '\r'; };
    const auto hasLongLine = [&] {
        qsizetype width = 0;
        for (const char c : text) {
            width = isBreak(c) ? 0 : width + 1;
            if (width > parserLineWidth)
                return true;
        }
        return false;
    };
    if (!hasLongLine())
        return text;
    QByteArray folded;
    folded.reserve(text.size() + text.size() / parserLineWidth * 3);
    qsizetype width = 0;
    for (const char c : text) {
        if (isBreak(c)) {
            width = 0;
        } else if (width == parserLineWidth) {
            // The cut may fall inside a UTF-8 character; unfolding joins its bytes again. The
            // width restarts at 1 for the byte added below and leaves out the space, so a
            // continuation has up to 1001 bytes, still under libical's piece size.
            folded += "\r\n ";
            width = 1;
        } else {
            ++width;
        }
        folded += c;
    }
    return folded;
}
