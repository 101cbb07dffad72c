#pragma once

#include "app/habits/habiteditcontroller.h"
#include "app/models/livequerymodel.h"
#include "core/models/habit.h"

#include <QColor>
#include <QDate>
#include <QObject>
#include <QPointer>
#include <QUuid>
#include <QtQml/qqmlregistration.h>
#include <optional>

class HabitReminderScheduler;
class ModelContext;
class SettingsStore;

// The C++ behind the Habits section: the active and archived habits as live lists whose rows
// carry their streak line and week strip, the stats strip, the selection with its fallbacks, the
// archived section's state, the editor, and every edit the section's views ask for.
class HabitsSection : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The Habits section is made by the application")
    Q_PROPERTY(LiveQueryModel *activeHabits READ activeHabits CONSTANT)
    Q_PROPERTY(LiveQueryModel *archivedHabits READ archivedHabits CONSTANT)
    /// No habit at all, archived ones included: the page shows its invitation.
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY habitsChanged)
    /// The picked habit, else the first active one, else the first archived one.
    Q_PROPERTY(Habit *selectedHabit READ selectedHabit NOTIFY selectionChanged)
    Q_PROPERTY(bool archivedExpanded READ archivedExpanded WRITE setArchivedExpanded NOTIFY archivedExpandedChanged)
    Q_PROPERTY(QString archivedAccessibilityLabel READ archivedAccessibilityLabel NOTIFY habitsChanged)
    /// "2 of 5 done" or "Nothing scheduled".
    Q_PROPERTY(QString todayLabel READ todayLabel NOTIFY statsChanged)
    Q_PROPERTY(double todayFraction READ todayFraction NOTIFY statsChanged)
    Q_PROPERTY(bool todayAllDone READ todayAllDone NOTIFY statsChanged)
    Q_PROPERTY(QString todayAccessibilityLabel READ todayAccessibilityLabel NOTIFY statsChanged)
    Q_PROPERTY(bool hasChampion READ hasChampion NOTIFY statsChanged)
    /// The habit with the longest streak, or "No streaks yet".
    Q_PROPERTY(QString championName READ championName NOTIFY statsChanged)
    /// "7 days" or "3 wks".
    Q_PROPERTY(QString championStreak READ championStreak NOTIFY statsChanged)
    Q_PROPERTY(QString championAccessibilityLabel READ championAccessibilityLabel NOTIFY statsChanged)
    Q_PROPERTY(HabitEditController *editor READ editor CONSTANT)
    /// The selected habit's row in the active list; -1 when it is an archived one.
    Q_PROPERTY(int selectedRow READ selectedRow NOTIFY selectionChanged)
    /// The dot of the week strip the keys are on while the list has them, 0 to 6 (today).
    Q_PROPERTY(int keyDayIndex READ keyDayIndex NOTIFY keyDayIndexChanged)
    /// The habit whose deletion waits for confirmation.
    Q_PROPERTY(Habit *pendingDelete READ pendingDelete NOTIFY pendingDeleteChanged)

public:
    enum class DayAction { Tap, Increment, Decrement, Clear };
    Q_ENUM(DayAction)

    HabitsSection(ModelContext &context, const SettingsStore &settings, HabitReminderScheduler &reminders,
                  QObject *parent = nullptr);

    [[nodiscard]] LiveQueryModel *activeHabits() { return &m_active; }
    [[nodiscard]] LiveQueryModel *archivedHabits() { return &m_archived; }
    [[nodiscard]] bool isEmpty() const { return m_active.count() == 0 && m_archived.count() == 0; }
    [[nodiscard]] Habit *selectedHabit() const;
    [[nodiscard]] bool archivedExpanded() const { return m_archivedExpanded; }
    void setArchivedExpanded(bool expanded);
    [[nodiscard]] QString archivedAccessibilityLabel() const;
    [[nodiscard]] QString todayLabel() const;
    [[nodiscard]] double todayFraction() const;
    [[nodiscard]] bool todayAllDone() const;
    [[nodiscard]] QString todayAccessibilityLabel() const;
    [[nodiscard]] bool hasChampion() const { return bool(m_stats.champion); }
    [[nodiscard]] QString championName() const;
    [[nodiscard]] QString championStreak() const;
    [[nodiscard]] QString championAccessibilityLabel() const;
    [[nodiscard]] HabitEditController *editor() { return &m_editor; }
    [[nodiscard]] Habit *pendingDelete() const { return m_pendingDelete; }
    [[nodiscard]] int selectedRow() const;
    [[nodiscard]] int keyDayIndex() const { return m_keyDayIndex; }

    // The page came into view: a fresh selection, the archive closed, every active habit's
    // reminders brought up to date.
    Q_INVOKABLE void pageShown();
    // The section came into view again; the page, once built, stays alive behind the others, so
    // it is shown afresh as pageShown() does at its first showing.
    void sectionShownAgain();
    Q_INVOKABLE void select(Habit *habit);
    // The list's keys: Up and Down select the habit above or below, the archived ones included
    // while their section is open; Left and Right move along the selected habit's week strip.
    Q_INVOKABLE void moveSelection(int step);
    Q_INVOKABLE void moveKeyDay(int step);
    // Return or Space on the list: the key day of the selected habit takes what a click with
    // those modifiers gives; an archived habit's days take nothing.
    Q_INVOKABLE void checkInKeyDay(int modifiers);
    // The date of the key day.
    [[nodiscard]] Q_INVOKABLE QDate keyDay() const;
    // A day gesture from a week strip or the heat map.
    Q_INVOKABLE void adjust(Habit *habit, QDate day, HabitsSection::DayAction action);
    // What a left click on a day does with the keyboard modifiers held: Shift takes a check-in
    // back, since window managers keep Alt-click for moving windows; otherwise it checks in.
    [[nodiscard]] Q_INVOKABLE static HabitsSection::DayAction clickAction(int modifiers);
    Q_INVOKABLE void archive(Habit *habit);
    Q_INVOKABLE void unarchive(Habit *habit);
    // The row menu's entry that archives an active habit or brings back an archived one.
    [[nodiscard]] Q_INVOKABLE static QString archiveText(bool archived);
    Q_INVOKABLE void remove(Habit *habit);
    // Deleting asks first: request, then confirm or cancel.
    Q_INVOKABLE void requestDelete(Habit *habit);
    Q_INVOKABLE void confirmDelete();
    Q_INVOKABLE void cancelDelete();
    // "“Read” and its entire check-in history will be permanently removed."
    [[nodiscard]] Q_INVOKABLE QString deleteMessage(Habit *habit) const;
    Q_INVOKABLE void newHabit();
    // The colour of a stored hex text; the fallback blue for anything else.
    [[nodiscard]] Q_INVOKABLE static QColor habitColor(const QString &hex);
    Q_INVOKABLE void edit(Habit *habit);

Q_SIGNALS:
    void habitsChanged();
    void selectionChanged();
    void archivedExpandedChanged();
    void statsChanged();
    void pendingDeleteChanged();
    void keyDayIndexChanged();

private:
    static constexpr int weekStripDays = 7;

    [[nodiscard]] QList<Habit *> habitsOf(const LiveQueryModel &model) const;
    [[nodiscard]] double nextSortOrder() const;
    [[nodiscard]] bool hasPartner() const;
    void updateStats();

    QPointer<ModelContext> m_context;
    const SettingsStore &m_settings;
    HabitReminderScheduler &m_reminders;
    bool m_pageSeen = false;
    LiveQueryModel m_active;
    LiveQueryModel m_archived;
    std::optional<QUuid> m_selectedID;
    bool m_archivedExpanded = false;
    int m_keyDayIndex = weekStripDays - 1;
    struct Stats {
        int done = 0;
        int total = 0;
        QPointer<const Habit> championHabit;
        std::optional<int> champion;
    } m_stats;
    HabitEditController m_editor;
    QPointer<Habit> m_pendingDelete;
};
