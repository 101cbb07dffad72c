#pragma once

#include <QString>

class AppState;

// Where a "quorvale://" link opens the window: its host ("add", "focus", "habits", "calendar",
// compared exactly), or the whole link when it has none; anything else opens Tasks.
namespace DeepLinkRouter {
inline constexpr auto scheme = "quorvale";

// The host of the link as written (QUrl would lower-case it), or the whole link when it has none.
[[nodiscard]] QString key(const QString &link);
// Switches the section (feature switches are not consulted) and, for "add", asks for quick add.
void route(const QString &link, AppState &state);
} // namespace DeepLinkRouter
