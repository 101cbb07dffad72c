#include "app/calendar/calendaragendacontroller.h"
#include "app/calendar/calendardaycontroller.h"
#include "app/calendar/calendarrecords.h"
#include "app/tray/traycalendarcontroller.h"
#include "app/tray/traynavigation.h"
#include "bench/support/residentsize.h"
#include "core/models/calendaraccount.h"
#include "core/models/externalevent.h"
#include "core/models/quorvaleschema.h"
#include "core/services/calendar/applecalendarprovider.h"
#include "core/services/calendar/calendardaymaps.h"
#include "core/services/calendar/calendarsyncservice.h"
#include "core/services/shell/appstate.h"
#include "core/services/shell/settingsstore.h"
#include "core/support/theme/thememanager.h"
#include "platform/calendar.h"
#include "platform/clock.h"
#include "platform/memoryuserdefaults.h"
#include "platform/store/modelcontainer.h"
#include "platform/store/modelcontext.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace Qt::StringLiterals;

// A crowded day: calendars of events that repeat every second, imported through the sync service
// as the application does, put as many occurrences on today as one read keeps. Each view then
// shows that day; the time is its controller laying the day out, the memory what that adds to the
// process's resident size. The reads of the hostile calendars themselves are timed too.
namespace {
constexpr double megabyte = 1024.0 * 1024.0;
constexpr int seriesPerFile = 30;

// One calendar folder holding a file of 30 events that repeat every second for an hour each, since
// 1995, as a user may find in a test suite of calendar files.
void writeHostileCalendar(const QString &folder)
{
    QDir().mkpath(folder);
    QFile(folder + u"/displayname"_s).open(QIODevice::WriteOnly);
    QByteArray data = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//bench//EN\r\n";
    for (int i = 0; i < seriesPerFile; ++i)
        data += "BEGIN:VEVENT\r\nUID:tick-" + QByteArray::number(i)
            + "\r\nDTSTAMP:19950101T000000Z\r\nDTSTART:19950101T000000Z\r\nDURATION:PT1H\r\n"
              "RRULE:FREQ=SECONDLY\r\nSUMMARY:Tick "
            + QByteArray::number(i) + "\r\nEND:VEVENT\r\n";
    data += "END:VCALENDAR\r\n";
    QFile out(folder + u"/000-ticks.ics"_s);
    out.open(QIODevice::WriteOnly);
    out.write(data);
}

// The folder of `calendars` hostile calendars.
QString hostileSource(const QTemporaryDir &dir, int calendars)
{
    QString source = dir.filePath(u"hostile-%1"_s.arg(calendars));
    for (int i = 0; i < calendars; ++i)
        writeHostileCalendar(source + u"/calendar-%1"_s.arg(i));
    return source;
}

// A store holding one import of a hostile calendar, and what the views are given.
struct CrowdedStore {
    QTemporaryDir dir;
    AppleCalendarProvider provider;
    std::unique_ptr<ModelContainer> container = ModelContainer::inMemory(QuorvaleSchema::current()).takeValue();
    MemoryUserDefaults defaults;
    SettingsStore settings { defaults };
    AppState appState { settings };
    ThemeManager theme { defaults };
    QDateTime today = Calendar::current().startOfDay(Clock::now());
    CalendarDayMaps::ExternalByDay externalByDay;
    qsizetype todaysEvents = 0;
    std::unique_ptr<CalendarRecords> records;

    CrowdedStore()
    {
        ModelContext &context = container->mainContext();
        context.setAutosaveEnabled(false);
        provider.setSources({ hostileSource(dir, 1) });
        CalendarSyncService service(provider);
        auto *account = context.insert(new CalendarAccount(u"apple"_s, u"System Calendar"_s, u"live"_s));
        QCoro::waitFor(service.sync(account, context));
        // As the calendar section maps them whenever the store changes.
        externalByDay = CalendarDayMaps::externalByDay(context.fetch<ExternalEvent>().valueOr({}), true,
                                                       CalendarDayMaps::externalDaySet(Clock::now()));
        todaysEvents = externalByDay.value(today).size();
        records = std::make_unique<CalendarRecords>(context, appState);
    }
    ModelContext &context() { return container->mainContext(); }
};

CrowdedStore &crowded()
{
    static CrowdedStore made;
    return made;
}

// Times `show` and reports the resident size the shown day adds while what it made is kept.
template<typename Show> void measure(benchmark::State &state, Show show)
{
    CrowdedStore &store = crowded();
    double added = 0;
    for ([[maybe_unused]] auto _ : state) {
        state.PauseTiming();
        const qint64 before = residentBytes();
        state.ResumeTiming();
        auto shown = show(store);
        state.PauseTiming();
        added = std::max(added, double(residentBytes() - before) / megabyte);
        shown.reset();
        state.ResumeTiming();
    }
    state.counters["addedResidentMB"] = added;
    state.counters["eventsOnTheDay"] = double(store.todaysEvents);
}

void feed(CalendarDayController &column, CrowdedStore &store, const QDateTime &day, double width)
{
    column.setExternalByDay(QVariant::fromValue(store.externalByDay));
    column.setColumnWidth(width);
    column.setDay(day);
    // The column lays the day out once its inputs are all set.
    QCoreApplication::sendPostedEvents(&column, QEvent::MetaCall);
}

// The day view opening on the crowded day, from an empty one.
void BM_CrowdedDayView(benchmark::State &state)
{
    measure(state, [](CrowdedStore &store) {
        auto column = std::make_unique<CalendarDayController>(store.context(), store.theme, *store.records);
        column->setDay(store.today.addDays(-100));
        feed(*column, store, store.today, 900);
        benchmark::DoNotOptimize(column->blocks()->rowCount());
        return column;
    });
}
BENCHMARK(BM_CrowdedDayView)->Unit(benchmark::kMillisecond);

// The week holding the crowded day: seven columns.
void BM_CrowdedWeekView(benchmark::State &state)
{
    measure(state, [](CrowdedStore &store) {
        auto week = std::make_unique<std::vector<std::unique_ptr<CalendarDayController>>>();
        for (int i = 0; i < 7; ++i) {
            auto column = std::make_unique<CalendarDayController>(store.context(), store.theme, *store.records);
            column->setDay(store.today.addDays(-100));
            feed(*column, store, Calendar::current().addDays(store.today, i - 3), 130);
            week->push_back(std::move(column));
        }
        return week;
    });
}
BENCHMARK(BM_CrowdedWeekView)->Unit(benchmark::kMillisecond);

// The agenda from the crowded day: a row for each of its items, drawn as the list scrolls.
void BM_CrowdedAgenda(benchmark::State &state)
{
    measure(state, [](CrowdedStore &store) {
        auto agenda = std::make_unique<CalendarAgendaController>();
        agenda->setExternalByDay(QVariant::fromValue(store.externalByDay));
        agenda->setAnchor(store.today);
        benchmark::DoNotOptimize(agenda->rows()->rowCount());
        return agenda;
    });
}
BENCHMARK(BM_CrowdedAgenda)->Unit(benchmark::kMillisecond);

// The tray panel's calendar tab, opened.
struct TrayCalendarTab {
    explicit TrayCalendarTab(CrowdedStore &store)
        : navigation(store.appState, [] {})
        , controller(store.context(), store.appState, store.settings, store.theme, navigation)
    {
        controller.setActive(true);
    }
    TrayNavigation navigation;
    TrayCalendarController controller;
};

void BM_CrowdedTrayCalendarTab(benchmark::State &state)
{
    measure(state, [](CrowdedStore &store) { return std::make_unique<TrayCalendarTab>(store); });
}
BENCHMARK(BM_CrowdedTrayCalendarTab)->Unit(benchmark::kMillisecond);

// One read of 1 or 30 hostile calendars over the sync window: one bound for the whole read.
void BM_ReadHostileCalendars(benchmark::State &state)
{
    const QTemporaryDir dir;
    const int calendars = int(state.range(0));
    AppleCalendarProvider provider;
    provider.setSources({ hostileSource(dir, calendars) });
    QStringList ids;
    for (const CalendarDTO &calendar : provider.fetchCalendars().value())
        ids.append(calendar.externalID);
    const DateInterval window = CalendarSyncService(provider).window();
    qsizetype occurrences = 0;
    double added = 0;
    for ([[maybe_unused]] auto _ : state) {
        const qint64 before = residentBytes();
        const auto events = provider.fetchEvents(ids, window);
        occurrences = events.value().events.size();
        added = std::max(added, double(residentBytes() - before) / megabyte);
        benchmark::DoNotOptimize(events);
    }
    state.counters["occurrences"] = double(occurrences);
    state.counters["addedResidentMB"] = added;
}
BENCHMARK(BM_ReadHostileCalendars)->Arg(1)->Arg(30)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace
