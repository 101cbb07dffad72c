#pragma once

#include <QString>
#include <QUrl>
#include <QUuid>
#include <optional>

class UserDefaults;

// The Supabase project the Supabase sync methods talk to: the user's own or the built-in one.
namespace QuorvaleCloud {
struct Coordinates {
    QUrl url;
    QString key;

    friend bool operator==(const Coordinates &, const Coordinates &) = default;
};

// A project's address and key as the settings hold them.
struct ProjectSettings {
    QString url;
    QString key;
};

// For "custom" the user's own project: the address and key trimmed of white space (line breaks
// too), none when either is empty or the address does not parse. For every other method the
// built-in project, none when its address does not parse. Whether the server is acceptable
// (scheme, host) is the back end's decision.
[[nodiscard]] std::optional<Coordinates> coordinates(QStringView syncMethod, const ProjectSettings &own,
                                                     const ProjectSettings &builtIn);

// This installation's id under "install.id", made and stored on the first read or when the
// stored text is no UUID.
[[nodiscard]] QUuid installID(UserDefaults &defaults);
} // namespace QuorvaleCloud
