#pragma once

#include "app/detail/tasksection.h"

#include <QColor>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class TaskList;
Q_MOC_INCLUDE("core/models/tasklist.h")

// The list that holds the shown task: the list row with the list's name, symbol and colour, and
// moving the task, from that row or the "More" menu, to another list.
class TaskListRowController : public TaskSection {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the task detail controller")
    /// "Inbox" for a task in no list.
    Q_PROPERTY(QString name READ name NOTIFY detailChanged)
    Q_PROPERTY(QString symbol READ symbol NOTIFY detailChanged)
    Q_PROPERTY(QColor color READ color NOTIFY detailChanged)
    /// MenuChoice entries of the list menus; the value is the list.
    Q_PROPERTY(QVariantList choices READ choices NOTIFY detailChanged)

public:
    explicit TaskListRowController(ModelContext &context, QObject *parent = nullptr);

    [[nodiscard]] QString name() const;
    [[nodiscard]] QString symbol() const;
    [[nodiscard]] QColor color() const;
    [[nodiscard]] QVariantList choices() const;

    Q_INVOKABLE void moveTo(TaskList *list);
};
