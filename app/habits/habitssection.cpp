/*
 * Backs the habits page: two live queries keep the active and archived habits, and around them sit
 * the selection, the key day of the week strip, today's stats, check-ins, deletion and the editor.
 * The models' signals drive updateStats() and selectionChanged(), so the stats getters can read
 * m_stats without computing. The selection is stored as an id and resolved by selectedHabit() on
 * demand. Check-ins, archiving and removal go through HabitCheckIns and HabitService with the
 * model context. pageShown() resets the page's state, and sectionShownAgain() repeats that once
 * the page has been seen.
 */
#include "app/habits/habitssection.h"

#include "app/habits/habitrowfigures.h"
#include "app/habits/habittexts.h"
#include "core/models/habit.h"
#include "core/models/partnerlink.h"
#include "core/services/habits/habitcheckins.h"
#include "core/services/habits/habitpagefigures.h"
#include "core/services/habits/habitreminderscheduler.h"
#include "core/services/habits/habitservice.h"
#include "core/services/shell/settingsstore.h"
#include "core/support/colorhex.h"
#include "platform/calendar.h"
#include "platform/clock.h"
#include "platform/store/modelcontext.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
LiveQuery habitsArchived(bool archived)
{
    FetchDescriptor<Habit> fetch;
    fetch.predicate = [archived](const Habit &habit) { return habit.isArchived() == archived; };
    fetch.sortBy = { SortDescriptor<Habit>::by(&Habit::sortOrder) };
    return LiveQuery::of(fetch);
}

void addRowRoles(LiveQueryModel &model, const SettingsStore &settings)
{
    // settings is captured by reference and has to outlive the model; the week start and the
    // moment are read anew at each computation.
    model.addRole<Habit>("figures",
                         [&settings](const Habit &habit) {
                             return QVariant::fromValue(
                                 HabitRowFigures::of(habit, HabitMetrics::Moment::current(settings.firstWeekday())));
                         },
                         { "checkInDays", "dailyTarget", "scheduledWeekdays", "weeklyGoalDays", "createdAt" });
}
} // namespace

HabitsSection::HabitsSection(ModelContext &context, const SettingsStore &settings, HabitReminderScheduler &reminders,
                             QObject *parent)
    : QObject(parent)
    , m_context(&context)
    , m_settings(settings)
    , m_reminders(reminders)
    , m_active(context, habitsArchived(false))
    , m_archived(context, habitsArchived(true))
    , m_editor(context, settings, reminders)
{
    addRowRoles(m_active, settings);
    addRowRoles(m_archived, settings);
    for (LiveQueryModel *model : { &m_active, &m_archived }) {
        connect(model, &LiveQueryModel::countChanged, this, &HabitsSection::habitsChanged);
        connect(model, &LiveQueryModel::countChanged, this, &HabitsSection::selectionChanged);
        // A move changes no count, yet it can change selectedRow() and the habit selectedHabit()
        // falls back on.
        connect(model, &QAbstractItemModel::rowsMoved, this, &HabitsSection::selectionChanged);
    }
    // Stats count active habits alone, so m_archived has no part here.
    connect(&m_active, &QAbstractItemModel::dataChanged, this, &HabitsSection::updateStats);
    connect(&m_active, &LiveQueryModel::countChanged, this, &HabitsSection::updateStats);
    updateStats();
}

QList<Habit *> HabitsSection::habitsOf(const LiveQueryModel &model) const
{
    QList<Habit *> habits;
    // The cast holds because both queries fetch Habit records.
    for (PersistentModel *record : model.records())
        habits.append(static_cast<Habit *>(record));
    return habits;
}

Habit *HabitsSection::selectedHabit() const
{
    const QList<Habit *> active = habitsOf(m_active);
    const QList<Habit *> archived = habitsOf(m_archived);
    // Both lists are searched, so a selected habit stays selected when it moves between them. An
    // id that matches nothing falls through to the first active habit, then the first archived
    // one, then null.
    if (m_selectedID) {
        for (Habit *habit : active + archived) {
            if (habit->id() == *m_selectedID)
                return habit;
        }
    }
    if (!active.isEmpty())
        return active.first();
    return archived.isEmpty() ? nullptr : archived.first();
}

void HabitsSection::setArchivedExpanded(bool expanded)
{
    if (m_archivedExpanded == expanded)
        return;
    m_archivedExpanded = expanded;
    Q_EMIT archivedExpandedChanged();
}

QString HabitsSection::archivedAccessibilityLabel() const
{
    return tr("Archived habits, %1").arg(m_archived.count());
}

QString HabitsSection::todayLabel() const
{
    if (m_stats.total < 1)
        return tr("Nothing scheduled");
    return tr("%1 of %2 done").arg(m_stats.done).arg(m_stats.total);
}

double HabitsSection::todayFraction() const
{
    return m_stats.total != 0 ? double(m_stats.done) / m_stats.total : 0;
}

bool HabitsSection::todayAllDone() const
{
    return m_stats.total > 0 && m_stats.done == m_stats.total;
}

QString HabitsSection::todayAccessibilityLabel() const
{
    return tr("Today's progress: %1 of %2 habits done").arg(m_stats.done).arg(m_stats.total);
}

QString HabitsSection::championName() const
{
    if (!m_stats.champion || !m_stats.championHabit)
        return tr("No streaks yet");
    return m_stats.championHabit->name();
}

QString HabitsSection::championStreak() const
{
    if (!m_stats.champion || !m_stats.championHabit)
        return {};
    return tr("%1 %2").arg(*m_stats.champion).arg(HabitMetrics::streakUnit(*m_stats.championHabit, *m_stats.champion));
}

QString HabitsSection::championAccessibilityLabel() const
{
    if (!m_stats.champion)
        return tr("Top streak: none yet");
    return tr("Top streak: %1, %2").arg(championName(), championStreak());
}

void HabitsSection::updateStats()
{
    QList<const Habit *> active;
    for (const Habit *habit : habitsOf(m_active))
        active.append(habit);
    const HabitPageFigures figures =
        HabitPageFigures::compute(active, HabitMetrics::Moment::current(m_settings.firstWeekday()));
    // The champion's habit and streak are set or emptied together; championName() and
    // championStreak() check both before reading either.
    m_stats = { figures.today.done, figures.today.total, figures.champion ? figures.champion->habit : nullptr,
                figures.champion ? std::optional(figures.champion->streak) : std::nullopt };
    Q_EMIT statsChanged();
}

void HabitsSection::pageShown()
{
    m_pageSeen = true;
    m_selectedID.reset();
    setArchivedExpanded(false);
    // A step of the strip's full length clamps to the last index, which is today, from wherever
    // the key day stood.
    moveKeyDay(weekStripDays);
    Q_EMIT selectionChanged();
    updateStats();
    for (const Habit *habit : habitsOf(m_active))
        m_reminders.reschedule(*habit);
}

void HabitsSection::sectionShownAgain()
{
    // Until pageShown() has run once, there is no earlier visit to reset.
    if (m_pageSeen)
        pageShown();
}

void HabitsSection::select(Habit *habit)
{
    if (!habit)
        return;
    m_selectedID = habit->id();
    Q_EMIT selectionChanged();
}

// Gives -1 when the selection is an archived habit or there is none, as indexOf() finds no match.
int HabitsSection::selectedRow() const
{
    return int(habitsOf(m_active).indexOf(selectedHabit()));
}

void HabitsSection::moveSelection(int step)
{
    QList<Habit *> rows = habitsOf(m_active);
    if (m_archivedExpanded)
        rows += habitsOf(m_archived);
    if (rows.isEmpty())
        return;
    const qsizetype at = rows.indexOf(selectedHabit());
    // With 3 rows, a step of 1 from index 2 stays at 2. A selection outside rows, such as an
    // archived habit while that list is collapsed, goes to the first row whatever the step.
    select(rows.at(std::clamp<qsizetype>(at < 0 ? 0 : at + step, 0, rows.size() - 1)));
}

void HabitsSection::moveKeyDay(int step)
{
    const int index = std::clamp(m_keyDayIndex + step, 0, weekStripDays - 1);
    if (index == m_keyDayIndex)
        return;
    m_keyDayIndex = index;
    Q_EMIT keyDayIndexChanged();
}

QDate HabitsSection::keyDay() const
{
    // The last index is today: in a strip of 7 days, index 4 gives 4 - 6 = -2, two days ago.
    return Calendar::current().dateOf(Clock::now()).addDays(m_keyDayIndex - (weekStripDays - 1));
}

void HabitsSection::checkInKeyDay(int modifiers)
{
    Habit *habit = selectedHabit();
    if (habit && !habit->isArchived())
        adjust(habit, keyDay(), clickAction(modifiers));
}

HabitsSection::DayAction HabitsSection::clickAction(int modifiers)
{
    return (modifiers & Qt::ShiftModifier) ? DayAction::Decrement : DayAction::Tap;
}

void HabitsSection::adjust(Habit *habit, QDate day, DayAction action)
{
    if (!habit || !m_context || !day.isValid())
        return;
    // DayAction crosses to HabitDayAdjust by number, so the two enums have to keep matching
    // values.
    HabitCheckIns::adjust(*habit, Calendar::current().startOfDay(day), HabitDayAdjust(int(action)), *m_context);
}

void HabitsSection::archive(Habit *habit)
{
    if (!habit || !m_context)
        return;
    // The next selection is chosen before the habit leaves the active list; otherwise its id would
    // still match in the archived one and the selection would follow it. Of A, B and C, archiving
    // a selected B selects A. When no other habit is active the id stays empty and selectedHabit()
    // falls back.
    if (m_selectedID == habit->id()) {
        m_selectedID.reset();
        for (const Habit *other : habitsOf(m_active)) {
            if (other->id() != habit->id()) {
                m_selectedID = other->id();
                break;
            }
        }
    }
    HabitService::setArchived(*habit, true, *m_context, m_reminders);
    Q_EMIT selectionChanged();
}

QString HabitsSection::archiveText(bool archived)
{
    return archived ? tr("Unarchive") : tr("Archive");
}

void HabitsSection::unarchive(Habit *habit)
{
    if (!habit || !m_context)
        return;
    // m_selectedID stays as it is, so a selected habit remains selected in the active list.
    HabitService::setArchived(*habit, false, *m_context, m_reminders);
    Q_EMIT selectionChanged();
}

void HabitsSection::remove(Habit *habit)
{
    if (!habit || !m_context)
        return;
    if (m_selectedID == habit->id())
        m_selectedID.reset();
    HabitService::remove(*habit, *m_context, m_reminders);
    Q_EMIT selectionChanged();
}

QString HabitsSection::deleteMessage(Habit *habit) const
{
    return tr("“%1” and its entire check-in history will be permanently removed.")
        .arg(habit ? habit->name() : QString());
}

double HabitsSection::nextSortOrder() const
{
    // Both lists are passed, so archived habits count towards the next place as well.
    return HabitService::nextSortOrder(habitsOf(m_active) + habitsOf(m_archived));
}

bool HabitsSection::hasPartner() const
{
    if (!m_context)
        return false;
    // A failed fetch counts as no links, and a link in a state other than revoked counts as a
    // partner.
    const QList<PartnerLink *> links = m_context->fetch<PartnerLink>().valueOr({});
    return std::any_of(links.cbegin(), links.cend(),
                       [](const PartnerLink *link) { return link->status() != u"revoked"_s; });
}

void HabitsSection::newHabit()
{
    m_editor.begin(nullptr, nextSortOrder(), hasPartner());
}

void HabitsSection::edit(Habit *habit)
{
    if (habit)
        m_editor.begin(habit, nextSortOrder(), hasPartner());
}

void HabitsSection::requestDelete(Habit *habit)
{
    if (m_pendingDelete == habit)
        return;
    m_pendingDelete = habit;
    Q_EMIT pendingDeleteChanged();
}

void HabitsSection::confirmDelete()
{
    // Copied first, because cancelDelete() clears m_pendingDelete. With nothing pending, remove()
    // gets null and returns.
    Habit *habit = m_pendingDelete;
    cancelDelete();
    remove(habit);
}

void HabitsSection::cancelDelete()
{
    requestDelete(nullptr);
}

QColor HabitsSection::habitColor(const QString &hex)
{
    return ColorHex::color(hex);
}
