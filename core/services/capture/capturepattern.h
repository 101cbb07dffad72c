#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringView>

// Regular expressions written in the ICU dialect that the capture grammar uses: \s is any
// Unicode white space, \d any decimal digit and \b a Unicode word boundary. QRegularExpression
// (PCRE) reads \s and \d as ASCII unless told otherwise, and even with Unicode properties its \s
// takes U+180E, which ICU does not; patterns compiled here behave as ICU's.
namespace CapturePattern {
enum class Matching { CaseSensitive, CaseInsensitive };

// Compiled and optimised at once. A pattern that does not compile matches nothing.
[[nodiscard]] QRegularExpression compile(QStringView icuPattern, Matching matching);

// The text with every unpaired surrogate replaced by U+FFFD, each at its own position: PCRE
// matches nothing at all in a text that is not valid UTF-16.
[[nodiscard]] QString validUtf16(QString text);
} // namespace CapturePattern
