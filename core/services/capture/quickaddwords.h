#pragma once

#include <QStringView>
#include <QtGlobal>
#include <optional>

// Numbers and names as the quick-add grammar reads them from its tokens.
namespace QuickAddWords {
// A whole number of ASCII digits; none when it does not fit 64 bits or holds other digits.
[[nodiscard]] std::optional<qint64> wholeNumber(QStringView digits);
// 1 = Sunday ... 7 = Saturday from the word's first three letters ("Thurs" is 5); none otherwise.
[[nodiscard]] std::optional<int> weekdayNumber(QStringView word);
// 1-12 from the word's first three letters ("Sept" is 9); none otherwise.
[[nodiscard]] std::optional<int> monthNumber(QStringView word);
} // namespace QuickAddWords
