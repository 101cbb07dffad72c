#pragma once

#include "core/models/taskitem.h"

#include <QColor>
#include <QDate>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class AppState;
class ModelContext;
class SettingsStore;
class TaskIndex;
class ThemeManager;
class WidgetSnapshotBuilder;

// The C++ side of the small editor a click on a task in the calendar opens: completion, title,
// priority, due day and time, trash and "Open Details". Each edit goes the road of the same edit
// elsewhere (TaskActions, the task service): it is saved, logged where that edit is logged,
// queued for sync and shown on the widgets.
class CalendarMiniEditorController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(TaskItem *task READ task WRITE setTask NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(bool isCompleted READ isCompleted NOTIFY changed)
    Q_PROPERTY(QString completeSymbol READ completeSymbol NOTIFY changed)
    Q_PROPERTY(QColor completeColor READ completeColor NOTIFY changed)
    Q_PROPERTY(QString completeToolTip READ completeToolTip NOTIFY changed)
    Q_PROPERTY(QVariantList priorityChoices READ priorityChoices NOTIFY changed)
    Q_PROPERTY(QString prioritySymbol READ prioritySymbol NOTIFY changed)
    Q_PROPERTY(QColor priorityColor READ priorityColor NOTIFY changed)
    Q_PROPERTY(QString priorityToolTip READ priorityToolTip NOTIFY changed)
    /// The due day shown: the due date's, or today's for an undated task.
    Q_PROPERTY(QDate dueDay READ dueDay NOTIFY changed)
    Q_PROPERTY(QString dueDayText READ dueDayText NOTIFY changed)
    Q_PROPERTY(bool hasTime READ hasTime NOTIFY changed)
    Q_PROPERTY(int dueHour READ dueHour NOTIFY changed)
    Q_PROPERTY(int dueMinute READ dueMinute NOTIFY changed)
    Q_PROPERTY(bool hasList READ hasList NOTIFY changed)
    Q_PROPERTY(QString listName READ listName NOTIFY changed)
    Q_PROPERTY(QString listSymbol READ listSymbol NOTIFY changed)
    Q_PROPERTY(QColor listColor READ listColor NOTIFY changed)

public:
    explicit CalendarMiniEditorController(QObject *parent = nullptr);
    CalendarMiniEditorController(ModelContext &context, TaskIndex &index, SettingsStore &settings, ThemeManager &theme,
                                 AppState &appState, WidgetSnapshotBuilder &widgets, QObject *parent = nullptr);

    void classBegin() override;
    void componentComplete() override { }

    [[nodiscard]] TaskItem *task() const { return m_task; }
    void setTask(TaskItem *task);
    [[nodiscard]] QString title() const;
    [[nodiscard]] bool isCompleted() const;
    [[nodiscard]] QString completeSymbol() const;
    [[nodiscard]] QColor completeColor() const;
    [[nodiscard]] QString completeToolTip() const;
    [[nodiscard]] QVariantList priorityChoices() const;
    [[nodiscard]] QString prioritySymbol() const;
    [[nodiscard]] QColor priorityColor() const;
    [[nodiscard]] QString priorityToolTip() const;
    [[nodiscard]] QDate dueDay() const;
    [[nodiscard]] QString dueDayText() const;
    [[nodiscard]] bool hasTime() const;
    [[nodiscard]] int dueHour() const;
    [[nodiscard]] int dueMinute() const;
    [[nodiscard]] bool hasList() const;
    [[nodiscard]] QString listName() const;
    [[nodiscard]] QString listSymbol() const;
    [[nodiscard]] QColor listColor() const;

    Q_INVOKABLE void toggleCompleted();
    // Typing changes the title at once; Return stamps the edit.
    Q_INVOKABLE void editTitle(const QString &title);
    Q_INVOKABLE void commitTitle();
    Q_INVOKABLE void setPriority(int level);
    // A timed task keeps its time of day on the new day.
    Q_INVOKABLE void setDueDay(QDate day);
    Q_INVOKABLE void shiftDueDay(int days);
    // On: 9:00 on the due day (today when undated); off: the start of that day.
    Q_INVOKABLE void setHasTime(bool on);
    // The day stays; only the time of day changes.
    Q_INVOKABLE void setDueTime(int hour, int minute);
    Q_INVOKABLE void moveToTrash();
    Q_INVOKABLE void openDetails();

Q_SIGNALS:
    void changed();

private:
    void attach(ModelContext &context, TaskIndex &index, SettingsStore &settings, ThemeManager &theme,
                AppState &appState, WidgetSnapshotBuilder &widgets);
    [[nodiscard]] QDate baseDay() const;

    ModelContext *m_context = nullptr;
    TaskIndex *m_index = nullptr;
    SettingsStore *m_settings = nullptr;
    ThemeManager *m_theme = nullptr;
    AppState *m_appState = nullptr;
    WidgetSnapshotBuilder *m_widgets = nullptr;
    QPointer<TaskItem> m_task;
    QMetaObject::Connection m_taskWatch;
};
