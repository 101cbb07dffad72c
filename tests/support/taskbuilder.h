/*
 * Lets a test describe a task in one expression that names only the fields it cares about. The
 * setters return a reference to the builder, so they chain on a temporary, and build() ends the
 * chain with the stored task.
 */
#pragma once

#include "core/models/recurrencerule.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <memory>

class ModelContext;
class Tag;
class TaskItem;
class TaskList;

// Builds one task for a test and inserts it:
// TaskBuilder(context).titled(u"Pay rent"_s).due(day(3)).build()
class TaskBuilder {
public:
    explicit TaskBuilder(ModelContext &context);
    ~TaskBuilder();
    // A helper can return a prepared builder by value. Assignment is ruled out because the context
    // is a reference and cannot be bound anew.
    TaskBuilder(TaskBuilder &&) = default;
    TaskBuilder &operator=(TaskBuilder &&) = delete;

    TaskBuilder &titled(const QString &title);
    TaskBuilder &notes(const QString &notes);
    TaskBuilder &due(const QDateTime &date, bool hasTime = false);
    TaskBuilder &priority(int priority);
    TaskBuilder &in(TaskList *list);
    TaskBuilder &tagged(Tag *tag);
    TaskBuilder &sortOrder(double sortOrder);
    TaskBuilder &pinned();
    TaskBuilder &completed();
    TaskBuilder &trashed();
    TaskBuilder &shared();
    TaskBuilder &assignedTo(const QUuid &accountID);
    TaskBuilder &subtaskOf(TaskItem *parent);
    TaskBuilder &createdAt(const QDateTime &date);
    TaskBuilder &repeating(const RecurrenceRule &rule);
    TaskBuilder &reminders(const QList<double> &offsets);
    TaskBuilder &duration(int minutes);

    TaskItem *build();

private:
    // Not owned: the context must live at least until build().
    ModelContext &m_context;
    // Null after build(); a builder dropped without it deletes the task.
    std::unique_ptr<TaskItem> m_task;
};

// The titles of tasks in their order, for comparing a query's result at a glance.
[[nodiscard]] QStringList titlesOf(const QList<TaskItem *> &tasks);
