#pragma once

#include <QString>

// Why the launch could not open the store, as the window that stands in for the main windows
// tells it.
struct StoreFailure {
    // What happened and what the user can do about it.
    QString message;
    // The file concerned; empty for none.
    QString path;
    // The earlier version's store can't be read: the launch may go on without it.
    bool legacyUnreadable = false;
};
