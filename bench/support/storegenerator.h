#pragma once

#include <QString>

class ModelContext;

// Fills a store with a realistic, repeatable planner: 50 lists in 8 folders, 200 tags, a third of
// the tasks with 1 to 3 tags, a fifth of them subtasks, a tenth with comments, due dates spread
// over a year around now.
namespace StoreGenerator {
void populate(ModelContext &context, int taskCount);
// A store file with that many generated tasks, made once per process in a temporary folder.
[[nodiscard]] QString generatedFile(int taskCount);
} // namespace StoreGenerator
