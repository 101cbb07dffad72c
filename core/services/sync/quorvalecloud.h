#pragma once

#include <QString>
#include <QUrl>

#include <optional>

class SettingsStore;

// The Supabase project the Supabase sync methods talk to: the user's own or the built-in one.
namespace QuorvaleCloud {
// The built-in project (the maker's earlier hosted one); fixed in the program, never a setting.
inline constexpr QStringView builtInProjectURL = u"https://qvrlnmxkdwtpzhbcaoye.supabase.co";
inline constexpr QStringView builtInPublishableKey = u"sb_publishable_Qv7rLn2MxKdW9tPz_hBc4aOyE5uFgJ8";

struct Coordinates {
    QUrl url;
    QString key;

    friend bool operator==(const Coordinates &, const Coordinates &) = default;
};

// The text without spaces and tabs at either end; line breaks are kept.
[[nodiscard]] QString trimBlanks(QStringView text);

// The user's own project when the sync method is "custom", both the trimmed address and key are
// non-empty and the address parses; otherwise the built-in project. Whether the server is
// acceptable (scheme, host) is the back end's decision.
[[nodiscard]] std::optional<Coordinates> coordinates(const SettingsStore &settings);
}
