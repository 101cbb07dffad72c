/*
 * Pins down how the navigation state starts, which writes it announces and how a focus request
 * passes through it. Construction takes its values from the settings and the process-wide clock,
 * so tests that depend on either prepare them first. Signal spies then count the announcements
 * made by the calls under test. A focus request is raised by startFocus and cleared by its
 * consumer through the ordinary setter, which leaves the section alone.
 */
#include "core/services/shell/appstate.h"

#include "tests/support/fakeclock.h"
#include "tests/support/printers.h"
#include "tests/support/servicesfixture.h"

#include <QMetaProperty>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// Two distinct ids are enough here; no task with either id is put in the store.
const QUuid taskA = QUuid::fromString(u"6f9619ff-8b86-d011-b42d-00c04fc964ff");
const QUuid taskB = QUuid::fromString(u"0d6c2b5e-1f2a-4b3c-9d8e-7f6a5b4c3d2e");

using AppStateTest = ServicesFixture;
} // namespace

TEST_F(AppStateTest, NewStateStartsFromTheInitialValues)
{
    const QDateTime now = QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC);
    // The state is not handed this time: it takes its calendar anchor from the installed clock, so
    // the clock must exist before the state is built.
    const FakeClock clock(now);

    const AppState state(m_settings);

    EXPECT_EQ(state.section(), AppSection::Tasks);
    EXPECT_EQ(state.sidebarSelection(), SidebarItem::today());
    EXPECT_EQ(state.selectedTaskID(), std::nullopt);
    EXPECT_EQ(state.calendarMode(), CalendarMode::Month);
    EXPECT_EQ(state.calendarAnchor(), now);
    EXPECT_FALSE(state.quickAddRequested());
    EXPECT_FALSE(state.searchPresented());
    EXPECT_EQ(state.scope(), ViewScope::Combined);
    EXPECT_FALSE(state.settingsPresented());
    EXPECT_EQ(state.settingsTab(), u"general"_s);
    EXPECT_FALSE(state.activityPresented());
    EXPECT_EQ(state.focusRequestTaskID(), std::nullopt);
}

TEST_F(AppStateTest, StartUpPreferencesApplyOnlyAfterOnboarding)
{
    // A well-formed sidebar id that names a list, used below to show that start-up accepts just
    // some of the ids the sidebar knows.
    const QString listID = SidebarItem::list(taskA).id();
    const struct {
        const char *label;
        bool onboarded;
        QString section;
        QString smartList;
        bool habitsEnabled;
        bool matrixEnabled;
        AppSection expectedSection;
        SidebarItem expectedSelection;
    } cases[] = {
        { "not onboarded", false, u"calendar"_s, u"smart-inbox"_s, true, true, AppSection::Tasks,
          SidebarItem::today() },
        { "calendar and next 7 days", true, u"calendar"_s, u"smart-next7"_s, true, true, AppSection::Calendar,
          SidebarItem::next7Days() },
        { "focus and inbox", true, u"pomodoro"_s, u"smart-inbox"_s, true, true, AppSection::Pomodoro,
          SidebarItem::inbox() },
        { "habits while on, all", true, u"habits"_s, u"smart-all"_s, true, true, AppSection::Habits,
          SidebarItem::all() },
        { "habits while off", true, u"habits"_s, u"smart-today"_s, false, true, AppSection::Tasks,
          SidebarItem::today() },
        { "matrix while on", true, u"matrix"_s, u"smart-today"_s, true, true, AppSection::Matrix,
          SidebarItem::today() },
        { "matrix while off", true, u"matrix"_s, u"smart-today"_s, true, false, AppSection::Tasks,
          SidebarItem::today() },
        { "capitalised section, completed", true, u"Calendar"_s, u"smart-completed"_s, true, true, AppSection::Tasks,
          SidebarItem::today() },
        { "empty section, trash", true, QString(), u"smart-trash"_s, true, true, AppSection::Tasks,
          SidebarItem::today() },
        { "a list id selects today", true, u"tasks"_s, listID, true, true, AppSection::Tasks, SidebarItem::today() },
    };
    // The rows share one settings object, so each row sets all five preferences and nothing
    // carries over from the row before.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        m_settings.setHasOnboarded(c.onboarded);
        m_settings.setStartupSection(c.section);
        m_settings.setStartupSmartList(c.smartList);
        m_settings.setHabitsEnabled(c.habitsEnabled);
        m_settings.setMatrixEnabled(c.matrixEnabled);

        // A fresh state per row, because the start-up preferences take effect at construction.
        const AppState state(m_settings);

        EXPECT_EQ(state.section(), c.expectedSection);
        EXPECT_EQ(state.sidebarSelection(), c.expectedSelection);
        // Falling back must not rewrite the preference. With "habits" stored and habits off, the
        // state opens Tasks while the stored text stays "habits", ready for when the feature is
        // switched on again.
        EXPECT_EQ(m_settings.startupSection(), c.section);
    }
}

TEST_F(AppStateTest, EveryFieldNotifiesOnlyWhenItsValueChanges)
{
    // The changed value must differ from the one a new state starts with, or the count of one
    // signal below could not be reached; Habits, for example, differs from the initial Tasks.
    const struct {
        const char *property;
        QVariant changed;
    } cases[] = {
        { "section", QVariant::fromValue(AppSection::Habits) },
        { "sidebarSelection", QVariant::fromValue(SidebarItem::list(taskA)) },
        { "selectedTaskID", QVariant::fromValue(std::optional(taskA)) },
        { "calendarMode", QVariant::fromValue(CalendarMode::Agenda) },
        { "calendarAnchor", QDateTime::fromSecsSinceEpoch(1'000'000, Qt::UTC) },
        { "quickAddRequested", true },
        { "searchPresented", true },
        { "scope", QVariant::fromValue(ViewScope::Shared) },
        { "settingsPresented", true },
        { "settingsTab", u"privacy"_s },
        { "activityPresented", true },
        { "focusRequestTaskID", QVariant::fromValue(std::optional(taskB)) },
    };
    // One state can serve the whole table because each row writes a different property.
    AppState state(m_settings);
    const QMetaObject &meta = AppState::staticMetaObject;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.property);
        // An unknown name gives an invalid property whose write returns false, so a misspelt row
        // stops at the first ASSERT_TRUE.
        const QMetaProperty property = meta.property(meta.indexOfProperty(c.property));
        const QVariant initial = property.read(&state);
        QSignalSpy notified(&state, property.notifySignal());

        // Writes three times: the current value, which must stay silent, then a new value, which
        // signals once, then that new value again, which must leave the count at one.
        ASSERT_TRUE(property.write(&state, initial));
        EXPECT_EQ(notified.count(), 0);
        ASSERT_TRUE(property.write(&state, c.changed));
        EXPECT_EQ(notified.count(), 1);
        ASSERT_TRUE(property.write(&state, c.changed));
        EXPECT_EQ(notified.count(), 1);
        EXPECT_EQ(property.read(&state), c.changed);
    }
}

TEST_F(AppStateTest, SameInstantInAnotherZoneIsNoChange)
{
    const FakeClock clock(QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC));
    AppState state(m_settings);
    QSignalSpy notified(&state, &AppState::calendarAnchorChanged);

    // Both values are the same instant, 22:13:20 in UTC and 23:13:20 at an offset of one hour.
    // QDateTime compares instants, so the setter sees no difference from the anchor taken from the
    // clock.
    state.setCalendarAnchor(QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::OffsetFromUTC, 3600));

    EXPECT_EQ(notified.count(), 0);
}

TEST_F(AppStateTest, SelectingTheSelectedListAgainNotifiesNobody)
{
    AppState state(m_settings);
    state.setSidebarSelection(SidebarItem::list(taskA));
    // Attached after the first selection, so that the change from the initial Today is not
    // counted.
    QSignalSpy notified(&state, &AppState::sidebarSelectionChanged);

    state.setSidebarSelection(SidebarItem::list(taskA));
    EXPECT_EQ(notified.count(), 0);
    // The tag carries the same id as the selected list, so the signal shows that the kind of item
    // takes part in the comparison.
    state.setSidebarSelection(SidebarItem::tag(taskA));
    EXPECT_EQ(notified.count(), 1);
}

TEST_F(AppStateTest, StartFocusRequestsTheTaskAndSwitchesToFocus)
{
    AppState state(m_settings);
    QSignalSpy requestChanged(&state, &AppState::focusRequestTaskIDChanged);
    QSignalSpy sectionChanged(&state, &AppState::sectionChanged);

    state.startFocus(taskA);

    EXPECT_EQ(state.focusRequestTaskID(), taskA);
    EXPECT_EQ(state.section(), AppSection::Pomodoro);
    EXPECT_EQ(requestChanged.count(), 1);
    EXPECT_EQ(sectionChanged.count(), 1);

    // Asking for the same task while its request still stands changes neither field, so both
    // counts stay at one.
    state.startFocus(taskA);
    EXPECT_EQ(requestChanged.count(), 1);
    EXPECT_EQ(sectionChanged.count(), 1);

    state.startFocus(taskB);
    EXPECT_EQ(state.focusRequestTaskID(), taskB);
    EXPECT_EQ(requestChanged.count(), 2);
    // The section was already Pomodoro, so a second task moves the request count to two and leaves
    // the section count at one.
    EXPECT_EQ(sectionChanged.count(), 1);
}

TEST_F(AppStateTest, ConsumerClearsTheFocusRequestWithoutLeavingFocus)
{
    AppState state(m_settings);
    state.startFocus(taskA);
    QSignalSpy requestChanged(&state, &AppState::focusRequestTaskIDChanged);

    // Clearing the request makes a later startFocus for the same task a change again, and so a new
    // signal.
    state.setFocusRequestTaskID(std::nullopt);

    EXPECT_EQ(state.focusRequestTaskID(), std::nullopt);
    EXPECT_EQ(state.section(), AppSection::Pomodoro);
    EXPECT_EQ(requestChanged.count(), 1);
}
