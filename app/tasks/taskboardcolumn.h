#pragma once

#include "app/tasks/tasklistmodel.h"

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

struct TaskGroup;

// One column of the board: a task group and its cards.
class TaskBoardColumn : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Board columns are made by the board")
    Q_PROPERTY(QString groupId READ groupID CONSTANT)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QColor tint READ tint NOTIFY changed)
    Q_PROPERTY(int count READ count NOTIFY changed)
    Q_PROPERTY(TaskListModel *model READ model CONSTANT)
    /// Columns that only display ("No list", "Overdue") take no drops.
    Q_PROPERTY(bool acceptsDrops READ acceptsDrops CONSTANT)
    /// What the column says while it has no cards.
    Q_PROPERTY(QString emptyText READ emptyText CONSTANT)
public:
    TaskBoardColumn(const QString &groupID, const TaskRowPresenter &presenter, QObject *parent);

    void show(const TaskGroup &group, const QColor &tint);

    [[nodiscard]] QString groupID() const { return m_groupID; }
    [[nodiscard]] QString title() const { return m_title; }
    [[nodiscard]] QColor tint() const { return m_tint; }
    [[nodiscard]] int count() const { return m_model.count(); }
    [[nodiscard]] TaskListModel *model() { return &m_model; }
    [[nodiscard]] bool acceptsDrops() const;
    [[nodiscard]] QString emptyText() const;

Q_SIGNALS:
    void changed();

private:
    QString m_groupID;
    QString m_title;
    QColor m_tint;
    TaskListModel m_model;
};
