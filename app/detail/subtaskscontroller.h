#pragma once

#include "app/detail/tasksection.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class LiveQueryModel;
class ModelChanges;
class TaskItem;
Q_MOC_INCLUDE("app/models/livequerymodel.h")
Q_MOC_INCLUDE("core/models/taskitem.h")

// The subtasks section: the shown task's direct subtasks in their order, their count of done ones,
// and adding, completing, renaming and deleting them. A subtask created or deleted here reaches
// the sync outbox as its own record, beside the parent's change. It follows edits of the subtasks
// made anywhere, so the count is right after one is completed in the list or by a sync.
class SubtasksController : public TaskSection {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the task detail controller")
    /// The rows are made in two pages, the first with the panel and the rest a frame later, so
    /// many subtasks do not hold the panel up. Both change only when the subtasks or their order
    /// do, so an edit of the task itself (a title being typed) does not rebuild every row. Each
    /// row carries its subtask as "object".
    Q_PROPERTY(LiveQueryModel *firstRows READ firstRows CONSTANT)
    Q_PROPERTY(LiveQueryModel *laterRows READ laterRows CONSTANT)
    Q_PROPERTY(bool hasProgress READ hasProgress NOTIFY progressChanged)
    /// "2/5"; empty without subtasks.
    Q_PROPERTY(QString progressText READ progressText NOTIFY progressChanged)
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)

public:
    static constexpr qsizetype firstPageSize = 24;

    explicit SubtasksController(ModelContext &context, QObject *parent = nullptr);

    [[nodiscard]] QList<TaskItem *> subtasks() const;
    [[nodiscard]] LiveQueryModel *firstRows() const { return m_firstRows; }
    [[nodiscard]] LiveQueryModel *laterRows() const { return m_laterRows; }
    [[nodiscard]] bool hasProgress() const;
    [[nodiscard]] QString progressText() const;
    [[nodiscard]] double progress() const;

    // Adds a subtask titled with the trimmed text; false (and nothing added) when that is empty.
    Q_INVOKABLE bool addSubtask(const QString &title);
    Q_INVOKABLE void deleteSubtask(TaskItem *subtask);
    Q_INVOKABLE void toggleCompleted(TaskItem *subtask);
    Q_INVOKABLE void rename(TaskItem *subtask, const QString &title);

Q_SIGNALS:
    void subtasksChanged();
    void progressChanged();

private:
    void refresh();
    void onChangesPublished(const ModelChanges &changes);
    [[nodiscard]] bool concernsSubtasks(const ModelChanges &changes) const;
    void publishSubtasks();
    [[nodiscard]] bool isMine(const TaskItem *subtask) const;

    QList<QPointer<TaskItem>> m_published;
    LiveQueryModel *m_firstRows;
    LiveQueryModel *m_laterRows;
};
