#pragma once

class QDir;
class WindowFixture;

// The tray panel's four tabs, light and dark, over the fixture's store with a few events of the
// coming days and a running focus session.
namespace TrayShots {
[[nodiscard]] bool save(WindowFixture &fixture, const QDir &folder);
} // namespace TrayShots
