#pragma once

#include <QString>

// Folders that hold our own data (the shared container, the preferences' folder, the demo cloud)
// are readable by their owner alone (0700), whatever the umask: other users of the computer can
// neither list them nor open what they hold.
namespace PrivateFolder {
// Makes the folder, and any missing folders above it, owner-only (0700); a folder that already
// exists loses the group's and others' access and keeps the owner's. False when it can't be made,
// with the system's error number in systemError when given; a file written into it then reports
// the reason too.
bool ensure(const QString &path, int *systemError = nullptr);
} // namespace PrivateFolder
