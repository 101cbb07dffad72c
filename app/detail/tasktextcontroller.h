#pragma once

#include "app/detail/tasksection.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

class TaskItem;

// The shown task's title and notes fields. Only the user's own typing here stamps modifiedAt;
// what goes past the bound of a name or a note is cut, as it is from every other source.
class TaskTextController : public TaskSection {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the task detail controller")

public:
    explicit TaskTextController(ModelContext &context, QObject *parent = nullptr);

    Q_INVOKABLE void editTitle(const QString &title);
    Q_INVOKABLE void editNotes(const QString &notes);
    // The title as its field shows it: up to the bound of a name, so one stored before bounds
    // existed is never laid out whole.
    [[nodiscard]] Q_INVOKABLE static QString shownTitle(const QString &title);

private:
    // Sets the field to the bounded text the user typed, stamping the task when it changed.
    void edit(const QString &text, QString (TaskItem::*field)() const, void (TaskItem::*setField)(const QString &));
};
