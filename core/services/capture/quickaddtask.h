#pragma once

#include "core/services/capture/parsedquickadd.h"
#include "core/services/capture/quickaddtoken.h"

#include <QDateTime>
#include <QString>
#include <optional>

class ModelContext;
class SettingsStore;
class TaskIndex;
class TaskItem;
class TaskList;

// How a typed line becomes a stored task, the same from every field that takes one.
namespace QuickAddTask {
// Where the task goes and when it is due; the fields decide these by their own rules.
struct Placement {
    TaskList *list = nullptr;
    std::optional<QDateTime> dueDate;
    bool hasDueTime = false;
};

// The line parsed now, with the kept tokens left in the title; a list token that names no list is
// kept too, so that a word typed after "@" or "~" is never lost.
[[nodiscard]] ParsedQuickAdd parse(const QString &line, QuickAddTokens kept, ModelContext &context);
// The parse's title, or the whole line trimmed when the parse left none, cut to the bound of a
// name; empty means no task.
[[nodiscard]] QString titleOf(const ParsedQuickAdd &parsed, const QString &line);
// Whether titleOf() cuts the title to that bound, which the field then tells.
[[nodiscard]] bool cutsTitle(const ParsedQuickAdd &parsed, const QString &line);
// A timed task gets one reminder at the default offset, unless that offset is negative.
void applyDefaultReminder(TaskItem &task, const SettingsStore &settings);
// The first list with this name, compared without regard to case; null when none has it.
[[nodiscard]] TaskList *listNamed(const QString &name, ModelContext &context);
// The Inbox, or null when the store has none.
[[nodiscard]] TaskList *inbox(ModelContext &context);
// Inserts the task above every other in the custom order (the index knows the top) with the
// parse's priority, tags, recurrence and duration, saves (a failure is logged and the task
// stays), logs it as created and schedules its reminders.
TaskItem *create(const QString &title, const ParsedQuickAdd &parsed, const Placement &placement,
                 const SettingsStore &settings, ModelContext &context, TaskIndex &index);
} // namespace QuickAddTask
