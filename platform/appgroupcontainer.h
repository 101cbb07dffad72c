#pragma once

#include <QString>

// The folder the application and the widget program share. QUORVALE_HOME moves it (tests, and
// several instances side by side).
namespace AppGroupContainer {
inline constexpr auto groupIdentifier = "QX7TRW4K2M.group.com.dorvinhalt.quorvale";

// The container folder, created when missing; empty when it can't be created.
[[nodiscard]] QString path();
// The file that keeps the user defaults.
[[nodiscard]] QString userDefaultsFile();
}
