#pragma once

#include "app/detail/tasksection.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

class AppState;
class ModelChanges;
Q_MOC_INCLUDE("core/models/taskitem.h")

// The "Blocked by" section and its picker: the tasks the shown task waits on, in the order they
// were added, opening and removing them, and the tasks that may be added without closing a
// cycle of blockers, narrowed by a search of their titles.
class DependenciesController : public TaskSection {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the task detail controller")
    Q_PROPERTY(QList<QObject *> dependencies READ dependenciesForQml NOTIFY dependenciesChanged)
    /// The picker's search text; empty whenever the picker opens.
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY searchChanged)
    /// The first 60 tasks the picker offers.
    Q_PROPERTY(QList<QObject *> candidates READ candidatesForQml NOTIFY candidatesChanged)
    Q_PROPERTY(QString emptyPickerText READ emptyPickerText NOTIFY searchChanged)

public:
    static constexpr int shownCandidates = 60;

    DependenciesController(ModelContext &context, AppState &appState, QObject *parent = nullptr);

    [[nodiscard]] QList<TaskItem *> dependencies() const;
    // Every task that may be added, in the picker's order (before the 60-row cap).
    [[nodiscard]] QList<TaskItem *> candidates() const;
    [[nodiscard]] QString search() const { return m_search; }
    void setSearch(const QString &search);
    [[nodiscard]] QString emptyPickerText() const;

    [[nodiscard]] Q_INVOKABLE static bool isDone(TaskItem *dependency);
    [[nodiscard]] Q_INVOKABLE static QString titleOf(TaskItem *task);
    [[nodiscard]] Q_INVOKABLE static QString chipTooltip(TaskItem *dependency);
    [[nodiscard]] Q_INVOKABLE bool isInSameList(TaskItem *other) const;

    Q_INVOKABLE void openPicker();
    Q_INVOKABLE void open(TaskItem *dependency);
    Q_INVOKABLE void remove(TaskItem *dependency);
    Q_INVOKABLE void add(TaskItem *blocker);

Q_SIGNALS:
    void dependenciesChanged();
    void searchChanged();
    void candidatesChanged();

protected:
    void resetViewState() override;

private:
    // Whether the candidate may block the shown task: open, not the task, one of its subtasks or
    // one of its blockers, and closing no cycle of blockers.
    [[nodiscard]] bool mayBlock(const TaskItem &candidate, const QSet<QUuid> &descendants) const;
    [[nodiscard]] QList<QObject *> dependenciesForQml() const;
    [[nodiscard]] QList<QObject *> candidatesForQml() const;
    void onChangesPublished(const ModelChanges &changes);

    AppState &m_appState;
    QString m_search;
};
