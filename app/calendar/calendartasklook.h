#pragma once

#include "core/models/taskitem.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class CalendarRecords;
class ThemeManager;
class UserAccount;

// How the calendar draws a task in a chip or an agenda row: its colour, its title, the sharing
// mark and what a drag of it carries. Follows every edit of the task.
class CalendarTaskLook : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(TaskItem *task READ task WRITE setTask NOTIFY changed)
    Q_PROPERTY(QColor color READ color NOTIFY changed)
    /// The title, or "Untitled" when it is empty.
    Q_PROPERTY(QString titleText READ titleText NOTIFY changed)
    /// The title as stored.
    Q_PROPERTY(QString toolTipText READ toolTipText NOTIFY changed)
    /// The task or its list is shared.
    Q_PROPERTY(bool showsSharedMark READ showsSharedMark NOTIFY changed)
    /// The list's name; empty without a list.
    Q_PROPERTY(QString listName READ listName NOTIFY changed)
    Q_PROPERTY(QString dragText READ dragText NOTIFY changed)
    /// "Mark complete", or "Mark incomplete" for a completed task.
    Q_PROPERTY(QString completionHelp READ completionHelp NOTIFY changed)
    /// What a screen reader reads for the check button: what a press does to which task.
    Q_PROPERTY(QString checkboxName READ checkboxName NOTIFY changed)
    /// Someone took the task, known to this computer or not.
    Q_PROPERTY(bool hasAssignee READ hasAssignee NOTIFY changed)
    /// Their initials and colour; "?" and no colour for an account that is not known.
    Q_PROPERTY(QString assigneeInitials READ assigneeInitials NOTIFY changed)
    Q_PROPERTY(QColor assigneeColor READ assigneeColor NOTIFY changed)

public:
    explicit CalendarTaskLook(QObject *parent = nullptr);
    CalendarTaskLook(const ThemeManager &theme, const CalendarRecords &records, QObject *parent = nullptr);

    void classBegin() override;
    void componentComplete() override { }

    [[nodiscard]] TaskItem *task() const { return m_task; }
    void setTask(TaskItem *task);
    [[nodiscard]] QColor color() const;
    [[nodiscard]] QString titleText() const;
    [[nodiscard]] QString toolTipText() const;
    [[nodiscard]] bool showsSharedMark() const;
    [[nodiscard]] QString listName() const;
    [[nodiscard]] QString dragText() const;
    [[nodiscard]] QString completionHelp() const;
    [[nodiscard]] QString checkboxName() const;
    [[nodiscard]] bool hasAssignee() const;
    [[nodiscard]] QString assigneeInitials() const;
    [[nodiscard]] QColor assigneeColor() const;

Q_SIGNALS:
    void changed();

private:
    void attach(const ThemeManager &theme, const CalendarRecords &records);
    [[nodiscard]] UserAccount *assignee() const;

    const ThemeManager *m_theme = nullptr;
    // The accounts that may have taken the task.
    const CalendarRecords *m_records = nullptr;
    QPointer<TaskItem> m_task;
    QMetaObject::Connection m_taskConnection;
};
