#pragma once

#include <QString>

class ModelContext;

// Fills a store with the generated planner (generatedplanner.h), due dates around now.
namespace StoreGenerator {
void populate(ModelContext &context, int taskCount);
// A store file with that many generated tasks, made once per process in a temporary folder.
[[nodiscard]] QString generatedFile(int taskCount);
} // namespace StoreGenerator
