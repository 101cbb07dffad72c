#pragma once

#include <QObject>
#include <QPointer>

class ModelContext;
class TaskItem;
Q_MOC_INCLUDE("core/models/taskitem.h")

// The C++ behind one section of the task detail panel: it acts on the task the panel shows and
// starts its own view state afresh whenever another task is shown.
class TaskSection : public QObject {
    Q_OBJECT
    Q_PROPERTY(TaskItem *task READ task NOTIFY taskChanged)

public:
    explicit TaskSection(ModelContext &context, QObject *parent = nullptr);

    [[nodiscard]] TaskItem *task() const;
    void setTask(TaskItem *task);
    // The panel saw something around the task change; see detailChanged.
    void refreshDetail();

Q_SIGNALS:
    void taskChanged();
    // Any stored field of the shown task changed, from this panel or elsewhere.
    void taskEdited();
    // What the section shows from around the task may read differently: a change of the task, its
    // list, an account or a blocker was published, or the theme or the clock moved on.
    void detailChanged();

protected:
    [[nodiscard]] ModelContext &context() const { return m_context; }
    // Called after the task changed, before taskChanged is emitted.
    virtual void resetViewState() { }

private:
    ModelContext &m_context;
    QPointer<TaskItem> m_task;
    QMetaObject::Connection m_edits;
};
