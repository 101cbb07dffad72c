#pragma once

#include <QtGlobal>

// The whole process's resident size in bytes, as the system counts it; 0 where it can't be read.
[[nodiscard]] qint64 residentBytes();
// The same of another process.
[[nodiscard]] qint64 residentBytesOf(qint64 pid);
