/*
 * Checks how the hours that bound a calendar day are worded, offered and kept in order. The
 * controllers built here work on a settings store over in-memory defaults, so the effect of a
 * setter is read back twice, from the store and from the controller's indices. Starts run from 0
 * to 23 and ends from 1 to 24, so an index equals the hour for a start but the hour less one for
 * an end.
 */
#include "app/calendar/calendarsettingscontroller.h"

#include "app/menuchoice.h"
#include "core/services/shell/settingsstore.h"
#include "platform/memoryuserdefaults.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
TEST(CalendarSettingsControllerTest, HoursReadAsFixedTwelveHourTexts)
{
    struct Case {
        int hour;
        QString label;
    };
    // Hours 0 and 24 share a label, so the text alone can't tell the start of a day from its end.
    const Case cases[] = { { 0, u"Midnight"_s }, { 1, u"1 AM"_s },   { 11, u"11 AM"_s },   { 12, u"Noon"_s },
                           { 13, u"1 PM"_s },    { 23, u"11 PM"_s }, { 24, u"Midnight"_s } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.hour);
        EXPECT_EQ(CalendarSettingsController::hourLabel(c.hour), c.label);
    }
}

TEST(CalendarSettingsControllerTest, ThePickersOfferTheirHoursWithTheStoredOneCurrent)
{
    MemoryUserDefaults defaults;
    SettingsStore settings(defaults);
    CalendarSettingsController controller(settings);
    const QVariantList starts = controller.startChoices();
    const QVariantList ends = controller.endChoices();
    ASSERT_EQ(starts.size(), 24);
    ASSERT_EQ(ends.size(), 24);
    EXPECT_EQ(starts.first().value<MenuChoice>().value.toInt(), 0);
    EXPECT_EQ(starts.last().value<MenuChoice>().value.toInt(), 23);
    EXPECT_EQ(ends.first().value<MenuChoice>().value.toInt(), 1);
    EXPECT_EQ(ends.last().value<MenuChoice>().value.toInt(), 24);
    // The defaults: from midnight to midnight.
    EXPECT_TRUE(starts.at(controller.startIndex()).value<MenuChoice>().isCurrent);
    EXPECT_EQ(starts.at(controller.startIndex()).value<MenuChoice>().label, u"Midnight"_s);
    // Only hour 24 reads as midnight among the ends, so the default end sits at index 24 - 1 = 23,
    // the last row.
    EXPECT_EQ(ends.at(controller.endIndex()).value<MenuChoice>().label, u"Midnight"_s);
}

TEST(CalendarSettingsControllerTest, TheStartStaysBelowTheEndWhicheverIsPicked)
{
    struct Case {
        const char *name;
        int start;
        int end;
        bool pickStart;
        int picked;
        int storedStart;
        int storedEnd;
    };
    // The picked hour gives way and the other bound stays put: a start of 20 against an end of 18
    // is stored as 17, and an end of 5 against a start of 8 as 9. One hour apart is already
    // allowed.
    const Case cases[] = {
        { "a start after the end", 0, 18, true, 20, 17, 18 },
        { "a start just before the end", 0, 18, true, 17, 17, 18 },
        { "an earlier start", 9, 18, true, 6, 6, 18 },
        { "an end before the start", 8, 24, false, 5, 8, 9 },
        { "an end just after the start", 8, 24, false, 9, 8, 9 },
        { "a later end", 8, 20, false, 22, 8, 22 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MemoryUserDefaults defaults;
        SettingsStore settings(defaults);
        settings.setDayEndHour(c.end);
        settings.setDayStartHour(c.start);
        CalendarSettingsController controller(settings);
        if (c.pickStart)
            controller.setStartHour(c.picked);
        else
            controller.setEndHour(c.picked);
        EXPECT_EQ(settings.dayStartHour(), c.storedStart);
        EXPECT_EQ(settings.dayEndHour(), c.storedEnd);
        EXPECT_EQ(controller.startIndex(), c.storedStart);
        // The ends begin at hour 1, so a stored 18 is index 17.
        EXPECT_EQ(controller.endIndex(), c.storedEnd - 1);
    }
}
} // namespace
