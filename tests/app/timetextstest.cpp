/*
 * Holds five texts from different parts of the application against one instant, 09:05:30 in
 * Berlin, under four locales. Each pass builds a calendar and a clock for its locale, then
 * compares what every formatter returns with the time that locale should show.
 */
#include "app/focus/grovegardencontroller.h"
#include "app/integrations/integrationscontroller.h"
#include "app/settings/settingsdatacontroller.h"
#include "app/tray/trayagenda.h"
#include "app/window/syncstatustext.h"
#include "core/models/focussession.h"
#include "core/services/sync/syncstatus.h"
#include "core/support/datehelpers.h"
#include "tests/support/fakeclock.h"
#include "tests/support/printers.h"
#include "tests/support/zonedcalendar.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// Each time of day the window shows reads hours and minutes on the locale's own clock, under
// the C locale (a plain system's default) too: never seconds.
TEST(TimeTextsTest, EveryViewShowsHoursAndMinutesOnTheLocaleClock)
{
    struct Case {
        QLocale locale;
        QString time; // of 09:05:30
    };
    // Only the United States row has a twelve-hour clock, with a narrow no-break space (U+202F)
    // before AM.
    const Case cases[] = {
        { QLocale::c(), u"09:05"_s },
        { QLocale(QLocale::English, QLocale::UnitedStates), u"9:05\u202fAM"_s },
        { QLocale(QLocale::English, QLocale::UnitedKingdom), u"09:05"_s },
        { QLocale(QLocale::German, QLocale::Germany), u"09:05"_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        const ZonedCalendar zoned("Europe/Berlin", 2, c.locale);
        // Noon of the same day, so the instant lies just under three hours back.
        const FakeClock clock(zoned.at(2026, 3, 11, 12, 0));
        // The 30 seconds are there to be left out: a format with seconds would read 09:05:30.
        const QDateTime instant = zoned.at(2026, 3, 11, 9, 5).addSecs(30);
        FocusSession session(instant, u"focus"_s);
        session.setPlantID(u"oak"_s);
        // For texts that hold more than the time. "09:05:30" contains "09:05", so the second test
        // is what catches seconds there; "9:05:30 AM" already fails the first. Plain spaces become
        // U+202F because locale data differs in which one it puts before AM.
        const auto shows = [&c](QString text) {
            text.replace(u' ', u'\u202f');
            return text.contains(c.time) && !text.contains(c.time + u":30"_s);
        };

        TrayAgenda::Item agendaItem;
        agendaItem.start = instant;
        EXPECT_EQ(TrayAgenda::timeText(agendaItem, zoned.calendar()).replace(u' ', u'\u202f'), c.time);
        // The replacement also changes the spaces in "Last synced", so the expected text gets the
        // same treatment.
        EXPECT_EQ(IntegrationsController::lastSyncText(instant).replace(u' ', u'\u202f'),
                  QString(u"Last synced "_s + c.time).replace(u' ', u'\u202f'));
        EXPECT_TRUE(shows(GroveGardenController::detailLine(session)))
            << GroveGardenController::detailLine(session).toStdString();
        EXPECT_TRUE(shows(SyncStatusText::helpText(SyncStatus::idle(), 0, instant, c.locale)));
        // Backups show the medium date and the short time.
        EXPECT_EQ(SettingsDataController::backupDateText(instant).replace(u' ', u'\u202f'),
                  DateHelpers::mediumDate(QDate(2026, 3, 11), c.locale).replace(u' ', u'\u202f') + u",\u202f"_s
                      + c.time);
    }
}
