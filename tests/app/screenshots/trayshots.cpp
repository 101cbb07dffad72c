/*
 * Puts a calendar with four events and three tasks into the fixture's store, then pictures the
 * tray panel once per tab in light and dark. In each appearance a focus session is then run for
 * two more pictures. The store is filled before the panel opens, and one panel window serves for
 * all the pictures. Results gather in one flag, so a failed picture does not stop those after it;
 * only a panel that fails to open ends the work early.
 */
#include "tests/app/screenshots/trayshots.h"

#include "app/tray/traypanelwindow.h"
#include "core/models/calendaraccount.h"
#include "core/models/externalcalendar.h"
#include "core/models/externalevent.h"
#include "core/models/taskitem.h"
#include "platform/store/modelcontext.h"
#include "tests/app/screenshots/screenshotsaving.h"
#include "tests/app/support/windowfixture.h"
#include "tests/support/taskbuilder.h"

#include <QDir>
#include <QQuickWindow>

using namespace Qt::StringLiterals;

namespace {
void seedAgenda(WindowFixture &fixture)
{
    ModelContext &context = fixture.container->mainContext();
    auto *account = context.insert(new CalendarAccount(u"google"_s, u"Work"_s));
    auto *calendar = context.insert(new ExternalCalendar(u"work"_s, u"Work"_s, u"AF52DE"_s));
    calendar->setAccount(account);
    // Midnight of 11 March 2026 is the base for the dates below: day 0 with hour 14 starts Design
    // review at 14:00 that day.
    const QDateTime today = fixture.calendar.at(2026, 3, 11, 0, 0);
    const struct {
        const char16_t *title;
        int day;
        int hour;
        bool allDay;
    } events[] = { { u"Standup", 0, 9, false },
                   { u"Design review", 0, 14, false },
                   { u"Team offsite", 1, 0, true },
                   { u"Dentist", 2, 8, false } };
    for (const auto &entry : events) {
        const QDateTime start = today.addDays(entry.day).addSecs(entry.hour * 3600);
        // The end is an hour after the start for the all-day entry too, so Team offsite runs from
        // 00:00 to 01:00 with its flag set.
        auto *event = context.insert(new ExternalEvent(QString::fromUtf16(entry.title), QString::fromUtf16(entry.title),
                                                       start, start.addSecs(3600), entry.allDay));
        event->setCalendar(calendar);
    }
    TaskBuilder(context).titled(u"Send the invoice"_s).due(today.addDays(-1)).priority(3).build();
    TaskBuilder(context).titled(u"Book flights"_s).due(today.addSecs(16 * 3600), true).priority(2).build();
    TaskBuilder(context).titled(u"Water the plants"_s).due(today.addDays(1)).build();
}
} // namespace

bool TrayShots::save(WindowFixture &fixture, const QDir &folder)
{
    seedAgenda(fixture);
    TrayPanelWindow &panel = fixture.windows->trayPanel();
    if (!panel.open(QRect()))
        return Screenshots::missed(u"tray-tasks-light"_s, u"the tray panel did not open"_s);
    bool ok = true;
    FocusEngine &focus = fixture.focusEngine;
    for (const QString &mode : { u"light"_s, u"dark"_s }) {
        fixture.theme.setAppearanceMode(mode);
        for (const QString &tab : { u"tasks"_s, u"calendar"_s, u"habits"_s, u"focus"_s }) {
            fixture.windows->trayPanelController().chooseTab(tab);
            ok &= Screenshots::save(panel.window(), folder, u"tray-"_s + tab + u'-' + mode);
        }
        // The tab loop ended on the focus tab, so the panel is already showing it when the session
        // starts.
        focus.setLinkedTask(QUuid::createUuid(), u"Book flights"_s);
        focus.start();
        // The clock is moved by hand and the engine ticked after it, so the picture has a session
        // under way, not one just begun.
        fixture.clock.advance(300);
        (void)focus.tick();
        ok &= Screenshots::save(panel.window(), folder, u"tray-focus-running-"_s + mode);
        fixture.windows->trayPanelController().focus()->tapGiveUp();
        ok &= Screenshots::save(panel.window(), folder, u"tray-focus-giveup-"_s + mode);
        // The session is given up only after the prompt's picture; the next appearance then starts
        // its own.
        focus.giveUp();
    }
    panel.close();
    return ok;
}
