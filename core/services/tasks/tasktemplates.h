#pragma once

#include <QList>
#include <QString>

class ModelContext;
class TaskItem;
class TaskTemplate;

// Keeping the user's templates: saving a task as one, renaming, reordering and deleting them.
// Every change is saved and queued for sync; none writes an activity entry.
namespace TaskTemplates {
// The trimmed name; none when nothing is left of it. The new template comes last.
TaskTemplate *saveAsTemplate(const TaskItem &task, const QString &name, ModelContext &context);
void rename(TaskTemplate &tmpl, const QString &name, ModelContext &context);
// Moves the template at from to the position to of the ordered templates and numbers them anew.
void move(const QList<TaskTemplate *> &ordered, qsizetype from, qsizetype to, ModelContext &context);
void remove(TaskTemplate &tmpl, ModelContext &context);
} // namespace TaskTemplates
