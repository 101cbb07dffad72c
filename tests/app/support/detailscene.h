#pragma once

#include <QList>
#include <QUrl>

class ModelContext;
class TaskItem;

// Tasks to show in the detail panel: a plain one, and a rich one with subtasks, tags, blockers,
// comments from the user and a partner, and its history.
namespace DetailScene {
struct Size {
    int subtasks = 4;
    int comments = 3;
    int historyEntries = 6;
};

[[nodiscard]] TaskItem *simpleTask(ModelContext &context);
// The context needs the local account and a partner (as WindowFixture seeds them).
[[nodiscard]] TaskItem *richTask(ModelContext &context, const Size &size = {});
} // namespace DetailScene
