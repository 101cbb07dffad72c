#pragma once

#include <QDateTime>
#include <QString>

class UserDefaults;

// Setting aside a store that can't be opened, so a fresh one can take its place.
namespace DamagedStore {
// Set by preserve(); the main window tells the user until they acknowledge it.
inline constexpr auto recoveryPendingKey = "store.recoveryPending";

// Moves the store and its companions to their names followed by ".damaged-" and one shared stamp,
// flags the recovery and forgets how far sync had pulled and pushed, so that synced items come
// back into the fresh store. False with the reason when a file could not be moved: a fresh store
// must not be opened beside it.
[[nodiscard]] bool preserve(const QString &storePath, const QDateTime &now, UserDefaults &defaults, QString *error);

// Removes the pull cursors and the full re-upload markers of every account.
void resetSyncPositions(UserDefaults &defaults);
} // namespace DamagedStore
