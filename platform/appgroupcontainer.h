#pragma once

#include <QString>
#include <QStringList>

// The folder the application and the widget program share. QUORVALE_HOME moves it (tests, and
// several instances side by side).
namespace AppGroupContainer {
inline constexpr auto groupIdentifier = "QX7TRW4K2M.group.com.dorvinhalt.quorvale";
// The container of the application's earlier name, read once to bring its store over.
inline constexpr auto legacyGroupIdentifier = "QX7TRW4K2M.group.com.dorvinhalt.zelto";
// The store's file inside the container.
inline constexpr auto storeFileName = "default.store";

// The container folder, created when missing; empty when it can't be created, with the system's
// error number in systemError when given.
[[nodiscard]] QString path(int *systemError = nullptr);
// The legacy container folder beside the current one; never created.
[[nodiscard]] QString legacyPath();
// Where the earlier name's releases kept the store inside a legacy container, in the order a move
// looks at them.
[[nodiscard]] QStringList legacyStoreFiles(const QString &legacyContainer);
// Whether this user has used Quorvale: a store waits in the container, or in the legacy one to be
// brought over. Creates nothing, so a start at login can ask it first.
[[nodiscard]] bool hasBeenUsed();
// QUORVALE_HOME, the folder a run keeps every file in; empty when the run uses the user's folders.
[[nodiscard]] QString movedHome();
// The user's configuration folder, or QUORVALE_HOME when set: every file of a run stays there.
[[nodiscard]] QString userConfigFolder();
// The user's data folder, or QUORVALE_HOME when set.
[[nodiscard]] QString userDataFolder();
// The file that keeps the user defaults.
[[nodiscard]] QString userDefaultsFile();
// Where a quit keeps the user defaults it could not write to their file, inside the container (on
// the data folder's disk, which may still have room); empty without one.
[[nodiscard]] QString keptUserDefaultsFile();
// The file that keeps the notifications waiting to be shown, inside the container.
[[nodiscard]] QString pendingNotificationsFile();
// The file that lists the temporaries of exports under way, inside the container; empty without one.
[[nodiscard]] QString exportTemporariesFile();
// The file that marks a Delete Everything under way, inside the container; empty without one.
[[nodiscard]] QString resetMarkerFile();
} // namespace AppGroupContainer
