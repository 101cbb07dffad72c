#pragma once

#include "taskitem.h"
#include "tasklistrow.h"
#include "taskrowpresenter.h"

#include <QAbstractListModel>
#include <QList>
#include <QSet>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <span>

// The rows of a task list or of one board column. New rows are applied as the smallest inserts,
// removes, moves and dataChanged that reach them, so selection and scroll position survive an
// edit; only a wholesale change (a new view) resets.
class TaskListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Task list models are made by their controllers")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role {
        ObjectRole = Qt::UserRole + 1,
        IsHeaderRole,
        SectionIDRole,
        SectionTitleRole,
        SectionTintRole,
        SectionCountRole,
        CollapsedRole,
        DepthRole,
        ExpandedRole,
        // The TaskRowFace of the row's task.
        FaceRole,
    };
    Q_ENUM(Role)

    explicit TaskListModel(const TaskRowPresenter &presenter, QObject *parent = nullptr);

    void setRows(const QList<TaskListRow> &rows);
    // Recomputes the faces of the rows whose task the predicate picks.
    void refreshTasks(const std::function<bool(const TaskItem &)> &changed);
    // Recomputes every face: the view they are shown in changed.
    void refreshAll();

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] int count() const { return int(m_rows.size()); }
    [[nodiscard]] const QList<TaskListRow> &rows() const { return m_rows; }
    // The row of the task; -1 when it has none.
    [[nodiscard]] Q_INVOKABLE int rowOf(const TaskItem *task) const;
    [[nodiscard]] Q_INVOKABLE TaskItem *taskAt(int row) const;

Q_SIGNALS:
    void countChanged();

private:
    // The rows [begin, end) that differ from the new rows; the rows around it stay as they are.
    struct Window {
        qsizetype begin;
        qsizetype end;
        [[nodiscard]] qsizetype size() const { return end - begin; }
    };
    using Rows = std::span<const TaskListRow>;
    void replace(qsizetype row, const TaskListRow &next);
    void removeLeaving(Window window, Rows next);
    // Brings the rows from offset on into the order of next; the last tail rows stay below.
    void arrange(qsizetype offset, Rows next, qsizetype tail);
    void resetTo(const QList<TaskListRow> &rows);
    [[nodiscard]] bool isWholesale(Window window, Rows next) const;

    const TaskRowPresenter &m_presenter;
    QList<TaskListRow> m_rows;
};
