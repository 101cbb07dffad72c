#include "bench/calendarsync/vdirgenerator.h"
#include "bench/support/probeprocess.h"
#include "core/models/calendaraccount.h"
#include "core/models/externalevent.h"
#include "core/models/quorvaleschema.h"
#include "core/services/calendar/applecalendarprovider.h"
#include "core/services/calendar/calendarsyncservice.h"
#include "platform/calendar.h"
#include "platform/clock.h"
#include "platform/store/modelcontainer.h"
#include "platform/store/modelcontext.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {
constexpr int eventCount = 5000;
constexpr int seriesCount = 200;

// A vdir calendar of 5,000 events around today: 4,800 single events spread over the year and
// 200 weekly or daily series with an exception each.
QString writeCalendar(const QTemporaryDir &dir)
{
    const QString folder = dir.filePath(u"bench/calendar"_s);
    QDir().mkpath(folder);
    QFile(folder + u"/displayname"_s).open(QIODevice::WriteOnly);
    const QDate today = QDate::currentDate();
    for (int i = 0; i < eventCount; ++i) {
        const bool series = i < seriesCount;
        const QDate day = today.addDays(series ? -(i % 60) : (i % 300) - 30);
        const QString start = day.toString(u"yyyyMMdd"_s) + u"T%1"_s.arg(8 + i % 10, 2, 10, QChar(u'0')) + u"0000"_s;
        QString text = u"BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//bench//EN\r\nBEGIN:VEVENT\r\nUID:event-%1\r\n"
                       "DTSTAMP:20260101T000000Z\r\nDTSTART;TZID=Europe/Berlin:%2\r\nDURATION:PT45M\r\n"
                       "SUMMARY:Event %1\r\nLOCATION:Room %3\r\n"_s.arg(i)
                           .arg(start)
                           .arg(i % 40);
        if (series) {
            text += i % 2 ? u"RRULE:FREQ=WEEKLY\r\n"_s : u"RRULE:FREQ=DAILY;INTERVAL=3\r\n"_s;
            text += u"EXDATE;TZID=Europe/Berlin:%1\r\n"_s.arg(start);
        }
        text += u"END:VEVENT\r\nEND:VCALENDAR\r\n"_s;
        QFile out(folder + u"/event-%1.ics"_s.arg(i));
        out.open(QIODevice::WriteOnly);
        out.write(text.toUtf8());
    }
    return dir.filePath(u"bench"_s);
}

struct Fixture {
    QTemporaryDir dir;
    AppleCalendarProvider provider;
    Fixture() { provider.setSources({ writeCalendar(dir) }); }
};

Fixture &fixture()
{
    static Fixture made;
    return made;
}

DateInterval yearAround()
{
    const Calendar calendar = Calendar::current();
    const QDateTime today = calendar.startOfDay(Clock::now());
    return { calendar.addMonths(today, -1), calendar.addMonths(today, 11) };
}

// Reading and expanding the files into occurrences over one year.
void BM_ReadVdirCalendar(benchmark::State &state)
{
    Fixture &f = fixture();
    const QString calendarID = f.provider.fetchCalendars().value().first().externalID;
    qsizetype occurrences = 0;
    for ([[maybe_unused]] auto _ : state) {
        const auto events = f.provider.fetchEvents({ calendarID }, yearAround());
        occurrences = events.value().events.size();
        benchmark::DoNotOptimize(events);
    }
    state.counters["occurrences"] = double(occurrences);
}
BENCHMARK(BM_ReadVdirCalendar)->Unit(benchmark::kMillisecond);

// A whole first import through the sync service into an empty store, and a second pass over
// the unchanged calendar.
void BM_ImportVdirCalendar(benchmark::State &state)
{
    Fixture &f = fixture();
    const bool again = state.range(0) != 0;
    qsizetype imported = 0;
    for ([[maybe_unused]] auto _ : state) {
        state.PauseTiming();
        auto container = ModelContainer::inMemory(QuorvaleSchema::current()).takeValue();
        ModelContext &context = container->mainContext();
        context.setAutosaveEnabled(false);
        CalendarSyncService service(f.provider);
        auto *account = context.insert(new CalendarAccount(u"apple"_s, u"System Calendar"_s, u"live"_s));
        if (again)
            QCoro::waitFor(service.sync(account, context));
        state.ResumeTiming();
        QCoro::waitFor(service.sync(account, context));
        state.PauseTiming();
        imported = context.fetch<ExternalEvent>().valueOr({}).size();
        container.reset();
        state.ResumeTiming();
    }
    state.SetLabel(again ? "unchanged second pass" : "first import");
    state.counters["events"] = double(imported);
}
BENCHMARK(BM_ImportVdirCalendar)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

// From starting a new process to its first read of a vdir folder over the sync window, as the
// sync after a launch reads it: nothing is cached, every file is read and parsed for the first
// time. Also reports the resident size the read adds to the process.
void BM_ReadVdirInFreshProcess(benchmark::State &state)
{
    constexpr double megabyte = 1024.0 * 1024.0;
    const QString folder = VdirGenerator::generatedFolder(int(state.range(0)));
    QList<QByteArray> fields;
    for ([[maybe_unused]] auto _ : state) {
        const std::optional<ProbeRun> run = runProbe(state, u"calendar_probe"_s, { folder }, 4);
        if (!run)
            return;
        state.SetIterationTime(run->seconds);
        fields = run->fields;
    }
    state.counters["addedResidentMB"] = (fields[1].toDouble() - fields[0].toDouble()) / megabyte;
    state.counters["events"] = fields[2].toDouble();
    state.counters["unreadFiles"] = fields[3].toDouble();
}
BENCHMARK(BM_ReadVdirInFreshProcess)->Arg(3000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
} // namespace
