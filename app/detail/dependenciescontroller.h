#pragma once

#include "app/detail/tasksection.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

class AppState;
class LiveQueryModel;
class ModelChanges;
Q_MOC_INCLUDE("app/models/livequerymodel.h")
Q_MOC_INCLUDE("core/models/taskitem.h")

// The "Blocked by" section and its picker: the tasks the shown task waits on, in the order they
// were added, opening and removing them, and the tasks that may be added without closing a
// cycle of blockers, narrowed by a search of their titles. Both lists are LiveQueryModels whose
// rows carry the task as "object" and the roles named below.
class DependenciesController : public TaskSection {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the task detail controller")
    /// Roles title, done, toolTip.
    Q_PROPERTY(LiveQueryModel *dependencies READ dependencyRows CONSTANT)
    /// The picker's search text; empty whenever the picker opens.
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY searchChanged)
    /// The first 60 tasks the picker offers while it is open; roles title, listName, sameList,
    /// priority.
    Q_PROPERTY(LiveQueryModel *candidates READ candidateRows CONSTANT)
    Q_PROPERTY(QString emptyPickerText READ emptyPickerText NOTIFY searchChanged)

public:
    static constexpr int shownCandidates = 60;

    DependenciesController(ModelContext &context, AppState &appState, QObject *parent = nullptr);

    [[nodiscard]] QList<TaskItem *> dependencies() const;
    [[nodiscard]] LiveQueryModel *dependencyRows() const { return m_dependencyRows; }
    // Every task that may be added, in the picker's order (before the 60-row cap).
    [[nodiscard]] QList<TaskItem *> candidates() const;
    [[nodiscard]] LiveQueryModel *candidateRows() const { return m_candidateRows; }
    [[nodiscard]] QString search() const { return m_search; }
    void setSearch(const QString &search);
    [[nodiscard]] QString emptyPickerText() const;

    [[nodiscard]] static bool isDone(const TaskItem *dependency);
    [[nodiscard]] static QString titleOf(const TaskItem *task);
    [[nodiscard]] static QString chipTooltip(const TaskItem *dependency);
    [[nodiscard]] bool isInSameList(const TaskItem *other) const;

    // The picker's rows follow the tasks only while it is open; it opens with an empty search.
    Q_INVOKABLE void openPicker();
    Q_INVOKABLE void closePicker();
    Q_INVOKABLE void open(TaskItem *dependency);
    Q_INVOKABLE void remove(TaskItem *dependency);
    Q_INVOKABLE void add(TaskItem *blocker);
    // Adds the candidate shown at the picker's row; nothing for a row it does not show.
    Q_INVOKABLE void addCandidate(int row);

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
    void onChangesPublished(const ModelChanges &changes);
    void showDependencies();
    void showCandidates();

    AppState &m_appState;
    QString m_search;
    bool m_pickerOpen = false;
    LiveQueryModel *m_dependencyRows;
    LiveQueryModel *m_candidateRows;
};
