#pragma once

#include "app/detail/tasksection.h"

#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class AppState;

// What the panel does to the shown task as a whole: the head row's pin and priority, and the
// "More" menu's duplicate, copy and delete.
class TaskActionsController : public TaskSection {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the task detail controller")
    Q_PROPERTY(QString priorityName READ priorityName NOTIFY detailChanged)
    /// MenuChoice entries of the priority menu; the value is the level.
    Q_PROPERTY(QVariantList priorityChoices READ priorityChoices NOTIFY detailChanged)
    /// The pin button's tooltip and spoken name, which say what a click does.
    Q_PROPERTY(QString pinTooltip READ pinTooltip NOTIFY taskEdited)
    Q_PROPERTY(QString pinAccessibleName READ pinAccessibleName NOTIFY taskEdited)

public:
    TaskActionsController(ModelContext &context, AppState &appState, QObject *parent = nullptr);

    [[nodiscard]] QString priorityName() const;
    [[nodiscard]] QVariantList priorityChoices() const;
    [[nodiscard]] QString pinTooltip() const;
    [[nodiscard]] QString pinAccessibleName() const;

    Q_INVOKABLE void togglePin();
    Q_INVOKABLE void setPriority(int level);
    // The copy of the task, its direct subtasks that are not in the trash with it; selects it.
    Q_INVOKABLE void duplicate();
    Q_INVOKABLE void copyTitle();
    // Moves the task to the trash and closes the panel.
    Q_INVOKABLE void deleteTask();

private:
    [[nodiscard]] bool isPinned() const;

    AppState &m_appState;
};
