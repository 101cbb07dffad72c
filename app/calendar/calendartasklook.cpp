/*
 * Turns one task into the texts, colours and flags that QML binds to, working each out when it is
 * read and caching none. Both constructors lead to attach(), which supplies the theme and the
 * account records: one calls it directly, the other leaves it to classBegin(). The one changed()
 * signal serves all the properties, so an edit or a switch of the task, a new colour-blind setting
 * or a change of the accounts makes bindings read them all again.
 */
#include "app/calendar/calendartasklook.h"

#include "app/calendar/calendarrecords.h"
#include "app/tasks/taskcheckboxtexts.h"
#include "app/tasks/taskdrag.h"
#include "app/viewservices.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/models/useraccount.h"
#include "core/services/calendar/calendarscheduler.h"
#include "core/services/tasks/taskdependencyhelper.h"
#include "core/support/colorhex.h"
#include "core/support/theme/thememanager.h"

using namespace Qt::StringLiterals;

CalendarTaskLook::CalendarTaskLook(QObject *parent)
    : QObject(parent)
{
}

CalendarTaskLook::CalendarTaskLook(const ThemeManager &theme, const CalendarRecords &records, QObject *parent)
    : QObject(parent)
{
    attach(theme, records);
}

void CalendarTaskLook::classBegin()
{
    // The QML engine calls this before it sets any property, so the theme and the records are in
    // place when the task arrives.
    ViewServices &services = ViewServices::of(this);
    attach(services.theme(), services.calendarRecords());
}

void CalendarTaskLook::attach(const ThemeManager &theme, const CalendarRecords &records)
{
    // Only the addresses are kept, so both objects must outlive this one.
    m_theme = &theme;
    m_records = &records;
    connect(&theme, &ThemeManager::colorBlindFriendlyChanged, this, &CalendarTaskLook::changed);
    connect(&records, &CalendarRecords::accountsChanged, this, &CalendarTaskLook::changed);
}

void CalendarTaskLook::setTask(TaskItem *task)
{
    if (task == m_task)
        return;
    // Without this, edits of the previous task would still emit changed(). On the first call the
    // connection is empty and nothing happens.
    disconnect(m_taskConnection);
    m_task = task;
    if (task)
        m_taskConnection = connect(task, &TaskItem::changed, this, &CalendarTaskLook::changed);
    Q_EMIT changed();
}

QColor CalendarTaskLook::color() const
{
    // The colour is invalid until there are both a task and a theme.
    return m_task && m_theme ? CalendarScheduler::color(*m_task, *m_theme) : QColor();
}

QString CalendarTaskLook::titleText() const
{
    if (!m_task)
        return {};
    return m_task->title().isEmpty() ? tr("Untitled") : m_task->title();
}

QString CalendarTaskLook::toolTipText() const
{
    return m_task ? m_task->title() : QString();
}

bool CalendarTaskLook::showsSharedMark() const
{
    return m_task && m_task->isSharedWithPartner();
}

QString CalendarTaskLook::listName() const
{
    return m_task && m_task->list() ? m_task->list()->name() : QString();
}

QString CalendarTaskLook::dragText() const
{
    return TaskDrag::textOf(m_task);
}

QString CalendarTaskLook::completionHelp() const
{
    return m_task && m_task->isCompleted() ? tr("Mark incomplete") : tr("Mark complete");
}

QString CalendarTaskLook::checkboxName() const
{
    return m_task
        ? TaskCheckboxTexts::accessibleName(*m_task, TaskDependencyHelper::isBlocked(*m_task, m_records->context()))
        : QString();
}

bool CalendarTaskLook::hasAssignee() const
{
    return m_task && m_task->assigneeID().has_value();
}

QString CalendarTaskLook::assigneeInitials() const
{
    // Null for an unassigned task as well as for an unknown account, so "?" alone does not tell
    // them apart; hasAssignee() does.
    const UserAccount *account = assignee();
    return account ? account->initials() : u"?"_s;
}

QColor CalendarTaskLook::assigneeColor() const
{
    const UserAccount *account = assignee();
    return account ? ColorHex::color(account->colorHex()) : QColor();
}

UserAccount *CalendarTaskLook::assignee() const
{
    // hasAssignee() also rules out a null task, which the dereference below relies on.
    if (!hasAssignee() || !m_records)
        return nullptr;
    return taskAccount(m_task->assigneeID(), m_records->accounts());
}
