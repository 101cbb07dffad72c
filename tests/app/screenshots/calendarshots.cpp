/*
 * Fills the store with a busy calendar week and photographs the main window's week, day and agenda
 * modes, with the popups that clicks open in them. The first round shows an ordinary week together
 * with the mini editor, quick create and an event's popover. Then two days are crowded with
 * thousands of events, and week and day are taken again. The order matters: the crowd goes into
 * the same store and can't be there for the first round. Popups are closed after their picture,
 * since both appearances use the same window.
 */
#include "tests/app/screenshots/calendarshots.h"

#include "core/models/calendaraccount.h"
#include "core/models/externalcalendar.h"
#include "core/models/externalevent.h"
#include "core/models/sharedbusyblock.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "platform/store/modelcontext.h"
#include "tests/app/screenshots/screenshotsaving.h"
#include "tests/app/support/sceneitems.h"
#include "tests/app/support/windowfixture.h"
#include "tests/support/taskbuilder.h"

#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {
// A week around the fixture's today with overlapping tasks, all-day ones, a done one, imported
// events of two calendars and a partner's busy times.
void seedCalendarWeek(WindowFixture &fixture)
{
    // Whatever is inserted here belongs to this context and is written by the one save at the end.
    ModelContext &context = fixture.container->mainContext();
    const auto at = [&fixture](int day, int hour, int minute = 0) {
        // Days count from 11 March 2026: at(-1, 8) is 10 March 08:00 and at(2, 11) is 13 March
        // 11:00.
        return fixture.calendar.at(2026, 3, 11 + day, hour, minute);
    };
    auto *team = context.insert(new TaskList(u"Team"_s, u"AF52DE"_s, u"star"_s, 2));
    team->setIsShared(true);
    // Runs from 9:00 to 10:30. The release notes from 9:30 to 10:30 overlap it, and the stand-up
    // at 10:00 falls into both, so the week has to lay out three blocks side by side.
    TaskBuilder(context).titled(u"Design review"_s).in(team).due(at(0, 9), true).duration(90).build();
    TaskBuilder(context).titled(u"Write the release notes"_s).due(at(0, 9, 30), true).duration(60).priority(3).build();
    TaskBuilder(context).titled(u"Lunch with Ana"_s).due(at(0, 12, 30), true).duration(0).build();
    TaskBuilder(context).titled(u"Pay the rent"_s).due(at(0, 0)).priority(2).build();
    TaskBuilder(context).titled(u"Stretch"_s).due(at(-1, 8), true).duration(30).completed().build();
    TaskBuilder(context).titled(u"Prepare the slides"_s).due(at(1, 14), true).duration(120).build();
    TaskBuilder(context).titled(u"Call the plumber"_s).due(at(2, 11), true).duration(45).build();
    TaskBuilder(context).titled(u"Pack for the trip"_s).due(at(3, 0)).build();

    auto *account = context.insert(new CalendarAccount(u"google"_s, u"Work"_s));
    account->setIsEnabled(true);
    auto *work = new ExternalCalendar(u"work"_s, u"Work"_s, u"0E9BB5"_s);
    work->setAccount(account);
    context.insert(work);
    // Puts each imported event in the work calendar. The title fills the first two arguments, so
    // titles must differ from one another here.
    const auto event = [&context, work](const QString &title, const QDateTime &start, const QDateTime &end,
                                        bool allDay) {
        auto *imported = context.insert(new ExternalEvent(title, title, start, end, allDay));
        imported->setCalendar(work);
    };
    event(u"Team stand-up"_s, at(0, 10), at(0, 10, 15), false);
    event(u"Planning"_s, at(1, 10), at(1, 11, 30), false);
    // An all-day event ends at the midnight after its last day: 13 March 00:00 to 14 March 00:00
    // is one day.
    event(u"Conference"_s, at(2, 0), at(3, 0), true);
    event(u"1:1 with Sam"_s, at(-2, 15), at(-2, 15, 30), false);

    context.insert(new SharedBusyBlock(QUuid::createUuid(), at(0, 15), true, 60, at(0, 0)));
    context.insert(new SharedBusyBlock(QUuid::createUuid(), at(-1, 13), true, 90, at(0, 0)));
    context.insert(new SharedBusyBlock(QUuid::createUuid(), at(1, 0), false, std::nullopt, at(0, 0)));
    // A failed save is only reported on stderr; the pictures are still taken.
    if (!context.save().isOk())
        std::fprintf(stderr, "the calendar week did not save\n");
}

// Beside the week: 62 events at the same time on Thursday, and a crowded Tuesday of 5,000 events
// that start all through the day, as a calendar that repeats every few seconds gives.
void seedCrowdedDays(WindowFixture &fixture)
{
    ModelContext &context = fixture.container->mainContext();
    // In the computer's own calendar account, which the integrations page seeded: a user has one, and
    // a second would show the sample events twice.
    CalendarAccount *account = nullptr;
    // Goes through all accounts without stopping, so the last match would win. A failed fetch
    // counts as an empty list and leads to a new account below.
    for (CalendarAccount *seeded : context.fetch<CalendarAccount>().valueOr({})) {
        if (seeded->provider() == u"apple"_s)
            account = seeded;
    }
    if (!account)
        account = context.insert(new CalendarAccount(u"apple"_s, u"System Calendar"_s));
    account->setIsEnabled(true);
    auto *ticks = new ExternalCalendar(u"ticks"_s, u"Ticks"_s, u"FF9500"_s);
    ticks->setAccount(account);
    context.insert(ticks);
    const auto event = [&context, ticks](const QString &title, const QDateTime &start, int minutes) {
        // The start time is added to the first argument because the 5,000 ticks share one title;
        // their starts are 17 seconds apart, which keeps the values distinct.
        auto *imported = context.insert(new ExternalEvent(title + start.toString(Qt::ISODate), title, start,
                                                          start.addSecs(qint64(minutes) * 60), false));
        imported->setCalendar(ticks);
    };
    // Each runs from 13:00 to 14:30, so all 62 compete for the width of a single day column.
    for (int i = 0; i < 62; ++i)
        event(u"Overlap %1"_s.arg(i + 1), fixture.calendar.at(2026, 3, 12, 13, 0), 90);
    const QDateTime tuesday = fixture.calendar.at(2026, 3, 10);
    // The last start is 4999 * 17 = 84,983 seconds after midnight, or 23:36:23, so every tick
    // starts on Tuesday although the latest end on Wednesday. An hour's length with a start every
    // 17 seconds means about 3600 / 17 = 211 events at once in the middle of the day.
    for (int i = 0; i < 5000; ++i)
        event(u"Tick"_s, tuesday.addSecs(qint64(i) * 17), 60);
    if (!context.save().isOk())
        std::fprintf(stderr, "the crowded days did not save\n");
}

QQuickItem *firstNamed(QQuickWindow *window, const QString &name)
{
    return SceneItems::visibleNamed(window->contentItem(), name);
}
} // namespace

namespace CalendarShots {
// Opens the popover of the "Planning" event from its agenda row, saves the picture and closes the
// popover again. The caller must have seeded the week and switched to the agenda. When no such row
// turns up in time, the picture is reported as missed and nothing is clicked.
bool saveEventPopover(QQuickWindow *window, const QDir &folder, const QString &name)
{
    WindowFixture::settle();
    // On a loaded host the agenda built ahead may still be making its rows in slices.
    QQuickItem *row = nullptr;
    // Polls until the row exists or qWaitFor's own time limit runs out. Each try searches the
    // items afresh, as rows may be added in between.
    const bool found = QTest::qWaitFor([window, &row] {
        row = SceneItems::firstVisible(window->contentItem(), [](const QQuickItem &item) {
            // The row's record is read through its item property, and both the row's name and the
            // record's title must match. The null check covers items without such a property.
            const QObject *shown = item.property("item").value<QObject *>();
            return item.objectName() == u"agendaTimedRow" && shown && shown->property("title") == u"Planning"_s;
        });
        return row != nullptr;
    });
    if (!found)
        return Screenshots::missed(name, u"no agenda row of \"Planning\""_s);
    // The click goes to a place in the window, so the row must be on view first.
    SceneItems::scrollIntoView(row);
    SceneItems::click(window, row);
    const bool saved = Screenshots::save(window, folder, name);
    // Sent even if saving failed, so the popover is not left over for the next picture.
    QTest::keyClick(window, Qt::Key_Escape);
    WindowFixture::settle();
    return saved;
}

// Runs the whole series on the app's own window, which the caller has already opened. Missing
// items are reported and the series goes on. At the end only the window's size is put back; the
// seeded rows, the calendar section, its mode and the dark appearance remain.
bool save(WindowFixture &fixture, QQuickWindow *window, const QDir &folder)
{
    seedCalendarWeek(fixture);
    fixture.appState.setSection(AppSection::Calendar);
    // The seeded week lies around the fixture's today, so the anchor comes from its clock and not
    // from the computer's.
    fixture.appState.setCalendarAnchor(fixture.clock.now());
    const QSize size = window->size();
    window->resize(1280, 900);
    bool ok = true;
    for (const QString &mode : { u"light"_s, u"dark"_s }) {
        fixture.theme.setAppearanceMode(mode);
        fixture.appState.setCalendarMode(CalendarMode::Week);
        ok &= Screenshots::save(window, folder, u"calendar-week-"_s + mode);
        fixture.appState.setCalendarMode(CalendarMode::Day);
        ok &= Screenshots::save(window, folder, u"calendar-day-"_s + mode);

        fixture.appState.setCalendarMode(CalendarMode::Week);
        // The switch back from day to week must be finished before blocks are looked up, or the
        // search could meet items of the day view.
        WindowFixture::settle();
        if (QQuickItem *block = firstNamed(window, u"timedBlock"_s)) {
            SceneItems::click(window, block);
            ok &= Screenshots::save(window, folder, u"calendar-mini-editor-"_s + mode);
            Screenshots::closePopupsNamed(window, u"miniEditorPopup"_s);
        } else {
            ok = Screenshots::missed(u"calendar-mini-editor-"_s + mode, u"no timed block in the week"_s);
        }
        // A double-click on an empty half hour of the last day opens quick create.
        const QList<QQuickItem *> columns = SceneItems::allVisible(
            window->contentItem(), [](const QQuickItem &item) { return item.objectName() == u"dayColumn"; });
        if (!columns.isEmpty()) {
            // The columns are taken as they come from the search, with the last one standing for
            // the last day.
            QQuickItem *column = columns.last();
            // The point is half way across the column and 6.2 * 48 = 297.6 down from its top.
            // QTest wants window coordinates, hence the mapping to the scene.
            QTest::mouseDClick(window, Qt::LeftButton, {},
                               column->mapToScene(QPointF(column->width() / 2, 6.2 * 48)).toPoint());
            ok &= Screenshots::save(window, folder, u"calendar-quick-create-"_s + mode);
            Screenshots::closePopupsNamed(window, u"quickCreatePopup"_s);
        } else {
            ok = Screenshots::missed(u"calendar-quick-create-"_s + mode, u"no day column in the week"_s);
        }
        fixture.appState.setCalendarMode(CalendarMode::Agenda);
        ok &= saveEventPopover(window, folder, u"calendar-agenda-popover-"_s + mode);
    }
    // Done once, after both appearances of the ordinary week; the second loop therefore sees the
    // old and the new events together.
    seedCrowdedDays(fixture);
    for (const QString &mode : { u"light"_s, u"dark"_s }) {
        fixture.theme.setAppearanceMode(mode);
        // The day picture below moves the anchor to Tuesday, so the dark pass has to bring it back
        // to today first.
        fixture.appState.setCalendarAnchor(fixture.clock.now());
        fixture.appState.setCalendarMode(CalendarMode::Week);
        ok &= Screenshots::save(window, folder, u"calendar-crowded-week-"_s + mode);
        // Tuesday, 10 March, is the day with the 5,000 ticks.
        fixture.appState.setCalendarAnchor(fixture.calendar.at(2026, 3, 10));
        fixture.appState.setCalendarMode(CalendarMode::Day);
        ok &= Screenshots::save(window, folder, u"calendar-crowded-day-"_s + mode);
    }
    // The same window serves other pictures, which expect the size it came with.
    window->resize(size);
    return ok;
}
} // namespace CalendarShots
