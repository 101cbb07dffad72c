#pragma once

#include <QVariantList>

class ModelContext;
class TaskList;

namespace ListChoices {
// The lists as MenuChoice entries in the user's order, each choosing its list; the current one
// shows a checkmark instead of its symbol.
[[nodiscard]] QVariantList of(ModelContext &context, const TaskList *current = nullptr);
} // namespace ListChoices
