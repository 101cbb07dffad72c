#pragma once

class QDir;
class WindowFixture;

// The account, sync and sharing tabs: the sign-in form, the signed-in Sync tab and Privacy &
// Sharing with a partner, an invitation and the invite card, light and dark.
namespace AccountShots {
[[nodiscard]] bool save(WindowFixture &fixture, const QDir &folder);
} // namespace AccountShots
