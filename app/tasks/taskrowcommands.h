#pragma once

#include "core/models/taskitem.h"
#include "core/models/tasklist.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class AppState;
class ModelContext;
class SettingsStore;
class TaskIndex;

// The commands of a task row and its context menu, for every row of the list and the board.
class TaskRowCommands : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Row commands are made by the application")
    /// MenuChoice entries of the Move To menu, in sidebar order; the value is the list.
    Q_PROPERTY(QVariantList lists READ lists NOTIFY listsChanged)
public:
    // The days of the Date menu.
    enum class Day { Today, Tomorrow, ThisWeek, ThisWeekend, NoDate };
    Q_ENUM(Day)

    TaskRowCommands(ModelContext &context, AppState &appState, const SettingsStore &settings, TaskIndex &index,
                    QObject *parent = nullptr);

    [[nodiscard]] QVariantList lists() const;
    // The Priority menu's levels, High to None, and the Move To menu's lists for the task; the
    // task's own level or list is the current entry, which the menu disables.
    [[nodiscard]] Q_INVOKABLE static QVariantList priorityChoices(const TaskItem *task);
    [[nodiscard]] Q_INVOKABLE QVariantList listChoices(const TaskItem *task) const;
    // The menu entries that flip completion and pinning, worded for the task's state.
    [[nodiscard]] Q_INVOKABLE static QString completeText(bool completed);
    [[nodiscard]] Q_INVOKABLE static QString pinText(bool pinned);

    // Completes or reopens; an open task that is still blocked is refused (false) and the row
    // asks whether to complete it anyway.
    Q_INVOKABLE bool toggleCompleted(TaskItem *task);
    Q_INVOKABLE void completeAnyway(TaskItem *task);
    [[nodiscard]] Q_INVOKABLE bool isBlocked(TaskItem *task) const;
    // What the "Complete anyway?" question says: the first three open blockers by title.
    [[nodiscard]] Q_INVOKABLE QString blockedMessage(TaskItem *task) const;
    Q_INVOKABLE void markWontDo(TaskItem *task);
    Q_INVOKABLE void togglePin(TaskItem *task);
    Q_INVOKABLE void startFocus(TaskItem *task);
    Q_INVOKABLE void setPriority(TaskItem *task, int level);
    Q_INVOKABLE void setDueDay(TaskItem *task, TaskRowCommands::Day day);
    Q_INVOKABLE void moveTo(TaskItem *task, TaskList *list);
    Q_INVOKABLE TaskItem *duplicate(TaskItem *task);
    Q_INVOKABLE void moveToTrash(TaskItem *task);
    Q_INVOKABLE void restore(TaskItem *task);
    Q_INVOKABLE void deleteForever(TaskItem *task);

    // The coming Saturday, or today on a weekend.
    [[nodiscard]] static QDate upcomingWeekend();
    [[nodiscard]] static std::optional<QDate> dayOf(Day day);

Q_SIGNALS:
    void listsChanged();

private:
    void forgetSelection(const TaskItem &task);

    ModelContext &m_context;
    AppState &m_appState;
    const SettingsStore &m_settings;
    TaskIndex &m_index;
};
