/*
 * Drives the settings controllers directly, with no window, and reads the results back from them
 * and from the settings, app state, theme and focus engine they work on. The fixture's tests hand
 * a controller the same objects the assertions look at, so a write through the controller shows on
 * the other side. Choice lists are first reduced to plain strings, either the whole list or just
 * the marked entries. Percent text and the about controller take plain values and run without the
 * fixture.
 */
#include "app/menuchoice.h"
#include "app/settings/percenttext.h"
#include "app/settings/settingsaboutcontroller.h"
#include "app/settings/settingsappearancecontroller.h"
#include "app/settings/settingsfocuscontroller.h"
#include "app/settings/settingsgeneralcontroller.h"
#include "app/settings/settingsnotificationscontroller.h"
#include "core/services/focus/focusengine.h"
#include "core/services/reminders/reminderengine.h"
#include "core/services/shell/appstate.h"
#include "core/support/theme/thememanager.h"
#include "tests/support/servicesfixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// Keeps the order of the list, so comparing the result checks the order of the entries as well as
// their values.
QStringList choiceValuesOf(const QVariantList &choices)
{
    QStringList values;
    for (const QVariant &entry : choices)
        values.append(entry.value<MenuChoice>().value.toString());
    return values;
}

// Returns a list and not a single value, so that no mark at all (an empty list) and two marks at
// once both differ from the one mark a test expects.
QStringList currentChoicesOf(const QVariantList &choices)
{
    QStringList values;
    for (const QVariant &entry : choices) {
        const auto choice = entry.value<MenuChoice>();
        if (choice.isCurrent)
            values.append(choice.value.toString());
    }
    return values;
}

// The base class is built first, so its settings, defaults and timers exist when these members
// take them.
class SettingsControllersTest : public ServicesFixture {
protected:
    AppState m_appState { m_settings };
    ThemeManager m_theme { m_defaults };
    FocusEngine m_focus { m_settings, m_timers };
};
} // namespace

// Switching a section off leaves it wherever the window shows it or opens to; switching it on
// again only brings it back among the choices.
TEST_F(SettingsControllersTest, AFeatureSwitchedOffLeavesTheWindowAndTheStartupChoice)
{
    SettingsGeneralController general(m_appState, m_settings);
    // Habits is both the section shown and the one to start with, so the single switch below has
    // to move both to Tasks.
    m_appState.setSection(AppSection::Habits);
    m_settings.setStartupSection(u"habits"_s);

    general.setHabitsEnabled(false);
    EXPECT_FALSE(m_settings.habitsEnabled());
    EXPECT_EQ(m_appState.section(), AppSection::Tasks);
    EXPECT_EQ(m_settings.startupSection(), u"tasks"_s);

    // The section switched off here is not the one shown, so the window must stay on Calendar.
    m_appState.setSection(AppSection::Calendar);
    general.setMatrixEnabled(false);
    EXPECT_EQ(m_appState.section(), AppSection::Calendar);
    EXPECT_EQ(choiceValuesOf(general.startupChoices()), (QStringList { u"tasks"_s, u"calendar"_s, u"pomodoro"_s }));

    // The startup section was habits before the switch went off; it stays on tasks, as the old
    // choice is not restored.
    general.setHabitsEnabled(true);
    EXPECT_EQ(m_settings.startupSection(), u"tasks"_s);
    EXPECT_EQ(currentChoicesOf(general.startupChoices()), QStringList { u"tasks"_s });
    EXPECT_TRUE(choiceValuesOf(general.startupChoices()).contains(u"habits"_s));
    EXPECT_EQ(currentChoicesOf(general.weekdayChoices()), QStringList { u"0"_s });
}

// One number holds both switch and time: minutes after midnight, or -1 for off. 7:05 is stored as
// 7 * 60 + 5 = 425.
TEST_F(SettingsControllersTest, TheDigestSwitchAndTimeWriteMinutesAfterMidnight)
{
    ReminderEngine reminders(m_settings, m_notifications, m_timers);
    SettingsNotificationsController notifications(m_settings, reminders, {});
    // 1110 is 18:30. Switching off overwrites it with -1, so switching on again gives 540, which
    // is 9:00, and not the earlier time.
    m_settings.setOverdueDigestMinutes(1110);

    notifications.setDigestEnabled(false);
    EXPECT_EQ(m_settings.overdueDigestMinutes(), -1);
    EXPECT_FALSE(notifications.digestEnabled());
    notifications.setDigestEnabled(true);
    EXPECT_EQ(m_settings.overdueDigestMinutes(), 540);
    notifications.setDigestTime(7, 5);
    EXPECT_EQ(m_settings.overdueDigestMinutes(), 425);
    EXPECT_EQ(notifications.digestHour(), 7);
    EXPECT_EQ(notifications.digestMinute(), 5);

    m_settings.setDefaultReminderOffset(0);
    EXPECT_EQ(currentChoicesOf(notifications.reminderChoices()), QStringList { u"0"_s });
    // A stored value may leave the list without a mark: with 3 hours no entry counts as current.
    m_settings.setOverdueFollowUpHours(3);
    EXPECT_TRUE(currentChoicesOf(notifications.followUpChoices()).isEmpty());
    EXPECT_FALSE(notifications.canOpenDesktopSettings());

    notifications.setNotificationsEnabled(false);
    EXPECT_FALSE(m_settings.notificationsEnabled());
}

// The steppers stay within their ranges, and a new length shows on an idle timer at once while a
// session under way keeps its own.
TEST_F(SettingsControllersTest, FocusSteppersKeepTheirRangesAndReapplyOnlyToAnIdleTimer)
{
    SettingsFocusController focus(m_settings, m_focus);
    // Starts one step above the lower end: the first step goes from 6 to 5, the second must change
    // nothing.
    m_settings.setFocusMinutes(6);
    focus.step(SettingsFocusController::Stepper::FocusLength, -1);
    focus.step(SettingsFocusController::Stepper::FocusLength, -1);
    EXPECT_EQ(m_settings.focusMinutes(), 5);
    EXPECT_EQ(focus.focusLength().label, u"5 min"_s);
    EXPECT_EQ(focus.focusLength().canDecrease, false);
    EXPECT_EQ(m_focus.totalSeconds(), 5 * 60);

    m_settings.setLongBreakEvery(8);
    focus.step(SettingsFocusController::Stepper::LongBreakEvery, 1);
    EXPECT_EQ(m_settings.longBreakEvery(), 8);
    EXPECT_EQ(focus.longBreakEvery().label, u"8 sessions"_s);
    focus.step(SettingsFocusController::Stepper::PauseGrace, 1);
    EXPECT_EQ(m_settings.pauseGraceSeconds(), 75);
    EXPECT_EQ(focus.pauseGrace().label, u"75s"_s);

    // From here a session runs: the step to 6 minutes reaches the settings, but the engine keeps
    // the 300 seconds it started with.
    m_focus.setContainer(&m_store.container());
    m_focus.start();
    focus.step(SettingsFocusController::Stepper::FocusLength, 1);
    EXPECT_EQ(m_settings.focusMinutes(), 6);
    EXPECT_EQ(m_focus.totalSeconds(), 5 * 60);

    m_settings.setAmbientSound(u"rain"_s);
    // 0.125 is exact in binary, so this is a true half: 12.5 goes up to 13.
    m_settings.setAmbientVolume(0.125);
    EXPECT_TRUE(focus.hasAmbientSound());
    EXPECT_EQ(focus.volumeText(), u"13%"_s);
    EXPECT_EQ(currentChoicesOf(focus.ambientChoices()), QStringList { u"rain"_s });
}

TEST_F(SettingsControllersTest, AppearanceMarksWhatTheThemeHoldsAndSnapsTheTextScale)
{
    SettingsAppearanceController appearance(m_theme);
    EXPECT_EQ(currentChoicesOf(appearance.accentChoices()), QStringList { u"quorvaleBlue"_s });
    EXPECT_EQ(currentChoicesOf(appearance.modeChoices()), QStringList { u"system"_s });
    EXPECT_EQ(appearance.textScaleText(), u"100%"_s);

    // 1.37 ends at 1.3, where rounding to the nearest tenth would give 1.4.
    appearance.setTextScale(1.37);
    EXPECT_DOUBLE_EQ(m_theme.textScale(), 1.3);
    EXPECT_EQ(appearance.textScaleText(), u"130%"_s);
    appearance.setTextScale(0.91);
    EXPECT_EQ(appearance.textScaleText(), u"90%"_s);

    appearance.moveAccent(1);
    EXPECT_EQ(m_theme.accentID(), u"forest"_s);
    // The theme accepts an unknown accent: no entry is marked, yet accentColor still answers with
    // a usable colour.
    m_theme.setAccentID(u"nonsense"_s);
    EXPECT_TRUE(currentChoicesOf(appearance.accentChoices()).isEmpty());
    EXPECT_EQ(m_theme.accentColor(), QColor(u"#4772FA"_s));
    // A move past contrast stays there and does not wrap round to another theme.
    m_theme.setThemeID(u"contrast"_s);
    appearance.moveTheme(1);
    EXPECT_EQ(m_theme.themeID(), u"contrast"_s);
}

TEST(SettingsPercentTextTest, RoundsHalvesAwayFromZero)
{
    // 1.15 has no exact double and times 100 comes out just under 115, so cutting off the decimals
    // would show 114%.
    const std::pair<double, QString> cases[] = {
        { 0.125, u"13%"_s }, { 0.5, u"50%"_s }, { 0.85, u"85%"_s }, { 1.15, u"115%"_s }, { 0.0, u"0%"_s },
    };
    for (const auto &[fraction, text] : cases)
        EXPECT_EQ(PercentText::of(fraction), text) << fraction;
}

TEST(SettingsAboutControllerTest, MissingNameVersionAndBuildShowTheirFallbacks)
{
    // With all three values empty, version and build each get their own fallback, 1.0 and 1,
    // within the same wording.
    const SettingsAboutController missing({}, {}, {});
    EXPECT_EQ(missing.appName(), u"Quorvale"_s);
    EXPECT_EQ(missing.versionText(), u"Version 1.0 (1)"_s);
    const SettingsAboutController given(u"Quorvale"_s, u"2.3"_s, u"41"_s);
    EXPECT_EQ(given.versionText(), u"Version 2.3 (41)"_s);
    EXPECT_EQ(given.links().size(), 3);
}
