#pragma once

#include <QString>

// A vdir calendar folder as a CalDAV server hands it to a sync program: one event per file, each
// with the VTIMEZONE it names; a third of them series (weekly, every other day, monthly) begun
// up to two years ago with an excluded date and a moved occurrence, the rest single events over
// the year around today. Made once per process in a temporary folder.
namespace VdirGenerator {
[[nodiscard]] QString generatedFolder(int itemCount);
} // namespace VdirGenerator
