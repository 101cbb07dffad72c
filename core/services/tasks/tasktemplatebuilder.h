#pragma once

#include "core/models/templatepayload.h"

#include <QList>

class ModelContext;
class Tag;
class TaskItem;
class TaskList;
class TaskTemplate;

// Task templates: what of a task a template keeps, and a new task made from one.
namespace TaskTemplateBuilder {
// The title, notes, priority, tag names, open subtasks, duration, reminders and the due day
// counted in calendar days from today.
[[nodiscard]] TemplatePayload payload(const TaskItem &task);
// The new task with its subtasks and tags, inserted, saved, queued for sync and logged.
TaskItem *instantiate(const TaskTemplate &from, ModelContext &context, const QList<Tag *> &existingTags, TaskList *list,
                      double sortOrder);
} // namespace TaskTemplateBuilder
