#pragma once

#include <QList>
#include <QObject>

class ModelChanges;
class ModelContext;
class TaskItem;

// What edits ask of every task, kept by difference from the context's change sets so that one
// edit never walks them all: the smallest sort order, above which new tasks go, and the tasks
// that name a blocker, the only ones finishing a task can unblock. Both readers publish the
// changes of the current turn first, so an edit made a moment ago counts.
class TaskIndex : public QObject {
    Q_OBJECT

public:
    explicit TaskIndex(ModelContext &context, QObject *parent = nullptr);

    // One below the smallest sort order of all tasks, so that a new task comes first; -1 for none.
    [[nodiscard]] double aboveAll();
    // The tasks that name a blocker, in the order they became one.
    [[nodiscard]] const QList<TaskItem *> &dependentTasks();
    // The same as of the change sets published so far, for an observer of one being published,
    // which must not start the next.
    [[nodiscard]] const QList<TaskItem *> &followedDependents() const { return m_dependents; }

private:
    void follow(const ModelChanges &changes);
    // Walks every task: at the start, and after a change set too large to follow one by one.
    void rebuild();
    void findSmallest();
    // Makes the task the holder when it sorts before it.
    void noteOrder(const TaskItem &task);
    void refileDependent(TaskItem *task);

    ModelContext &m_context;
    QList<TaskItem *> m_dependents;
    // A task holding the smallest sort order, null for none, and that order when last seen; when
    // not known (the holder went or was raised), it is looked for again on the next question.
    const TaskItem *m_smallest = nullptr;
    double m_smallestOrder = 0;
    bool m_smallestKnown = false;
};
