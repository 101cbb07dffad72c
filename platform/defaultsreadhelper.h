#pragma once

#include "platform/userdefaults.h"

#include <QMap>
#include <QString>
#include <optional>

// The four ways preferences are read from the user defaults. A missing key, or a stored value
// of a kind the read does not accept, yields no value (or false, or an empty map), so that the
// caller falls back to the preference's default.
namespace DefaultsReadHelper {
// A Boolean is itself; a number is true when it is neither zero nor NaN; a text is true when
// it says "true" or "yes" (any case) or holds a non-zero integer. Everything else is false.
[[nodiscard]] bool boolean(const UserDefaults &defaults, const QString &key);

// A stored Boolean, integer or double taken only when it converts exactly to the asked type:
// 0 and 1 are Booleans, integral doubles are integers, and integers up to 2^53 are doubles.
// Texts and every other kind give none.
[[nodiscard]] std::optional<bool> exactBool(const UserDefaults &defaults, const QString &key);
[[nodiscard]] std::optional<qint64> exactInteger(const UserDefaults &defaults, const QString &key);
[[nodiscard]] std::optional<double> exactDouble(const UserDefaults &defaults, const QString &key);

// A stored text, or a number as text (a Boolean as "1" or "0"); none for every other kind.
[[nodiscard]] std::optional<QString> text(const UserDefaults &defaults, const QString &key);

// A stored dictionary whose every value is text; any other value, or any non-text entry,
// gives the empty map as a whole.
[[nodiscard]] QMap<QString, QString> textDictionary(const UserDefaults &defaults, const QString &key);
} // namespace DefaultsReadHelper
