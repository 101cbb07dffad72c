#include "bench/support/benchwindowapp.h"
#include "bench/support/childrun.h"
#include "bench/support/eventgenerator.h"
#include "bench/support/framewatch.h"
#include "bench/support/freshprocessmain.h"
#include "bench/support/itemsearch.h"
#include "bench/support/residentsize.h"
#include "bench/support/virtualx.h"
#include "core/models/appsection.h"
#include "core/models/calendarmode.h"
#include "core/services/shell/appstate.h"
#include "platform/clock.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// Measures what a user waits for after a click on the calendar's mode picker in the real window
// over 5,000 imported events: 48 a day around today (35 of them overlapping at 17:00) and 200 on
// today. Each switch is timed from the click to the first frame that shows the picker and the
// title changed, and to the last frame that changes before the window goes quiet (the new view
// complete, the picker's highlight done gliding): a first switch to each mode, then switches back
// and forth between modes already seen, with the resident size after the first of those and after
// 20 more. Each run is a fresh process, as only a process's first switch builds a mode's view:
// the figures are medians of 5. Then a first switch to each mode clicked 0.4 s after Ctrl+2 opened
// the calendar from Tasks, while the modes not shown are still being built ahead: each of those a
// fresh process too, started as the application starts.
//
// bench_calendarswitch [--xvfb] [--reduced-motion] [--soon-after ms]: --xvfb runs it on a virtual X
// server, where the goals are judged; --reduced-motion turns the window's animations off, so the
// last change is the work alone; --soon-after clicks the first modes that long after Ctrl+2 instead
// (at 100 ms none of them is built ahead yet, however quiet the host). With QUORVALE_BENCH_SHOTS=folder
// it saves there the first changed frame and the complete one after each mode's first click, to be
// looked at; such a run's times include the saving.
namespace {
constexpr int switchesBackAndForth = 20;
constexpr double mebibyte = 1024.0 * 1024.0;

const char *nameOf(CalendarMode mode)
{
    static const char *const names[] = { "Year", "Month", "Week", "Day", "Agenda" };
    return names[int(mode)];
}

class CalendarWindow {
public:
    explicit CalendarWindow(QQuickWindow &window)
        : m_window(window)
        , m_picker(namedItem(window.contentItem(), u"calendarModePicker"_s))
        , m_title(namedItem(window.contentItem(), u"calendarTitle"_s))
        , m_shotsFolder(qEnvironmentVariable("QUORVALE_BENCH_SHOTS"))
    {
    }

    [[nodiscard]] bool isReady() const { return m_picker && m_title; }

    // Whether the window shows the mode's view, built.
    [[nodiscard]] bool showsView(CalendarMode mode) const
    {
        QQuickItem *content = namedItem(m_window.contentItem(), u"calendarContent"_s);
        switch (mode) {
        case CalendarMode::Year:
            return countVisible(content, u"calendarYearView"_s) == 1;
        case CalendarMode::Month:
            return countVisible(content, u"calendarMonthView"_s) == 1;
        // Every day here is crowded enough to end in a "+N" in each column.
        case CalendarMode::Week:
            return countVisible(content, u"dayColumn"_s) == 7 && countVisible(content, u"moreBlock"_s) >= 7;
        case CalendarMode::Day:
            return countVisible(content, u"dayColumn"_s) == 1 && countVisible(content, u"moreBlock"_s) >= 1;
        case CalendarMode::Agenda:
            return countVisible(content, u"agendaTimedRow"_s) > 0;
        }
        return false;
    }

    // Clicks the mode's segment and times the frames that show the change: the first with the
    // picker and the title changed, and the last before the window goes quiet. No time when the
    // window then doesn't show the mode's view.
    FrameTimes switchTo(CalendarMode mode)
    {
        const int index = int(mode);
        const QString titleBefore = m_title->property("text").toString();
        const int segments = m_picker->property("model").toList().size();
        const QPointF segment(m_picker->width() * (index + 0.5) / std::max(1, segments), m_picker->height() / 2);
        FrameTimes times = watchFrames(
            m_window,
            [&] { QTest::mouseClick(&m_window, Qt::LeftButton, {}, m_picker->mapToScene(segment).toPoint()); },
            [&] {
                const bool changed = m_picker->property("currentIndex").toInt() == index
                    && m_title->property("text").toString() != titleBefore;
                if (changed)
                    saveFrame(mode, "first");
                return changed;
            });
        if (!showsView(mode))
            times.lastChange = -1;
        saveFrame(mode, "complete");
        return times;
    }

private:
    // The frame just drawn, once for each mode and stage. The window can't draw again while it
    // tells of a frame, so it is drawn again for the file right after, before the next build step.
    void saveFrame(CalendarMode mode, const char *stage) const
    {
        if (m_shotsFolder.isEmpty())
            return;
        const QString path =
            u"%1/%2-%3.png"_s.arg(m_shotsFolder, QString::fromLatin1(nameOf(mode)), QString::fromLatin1(stage));
        if (QFileInfo::exists(path))
            return;
        QMetaObject::invokeMethod(
            &m_window,
            [window = &m_window, path] {
                if (!window->grabWindow().save(path))
                    std::fprintf(stderr, "could not save %s\n", qPrintable(path));
            },
            Qt::QueuedConnection);
    }

    QQuickWindow &m_window;
    QQuickItem *m_picker;
    QQuickItem *m_title;
    QString m_shotsFolder;
};

// Lets the window settle: what its start or the last switch left for later, until it goes quiet.
void settle(QQuickWindow &window)
{
    for (int round = 0; round < 5; ++round)
        QCoreApplication::processEvents();
    (void)watchFrames(window, [] {});
}
constexpr int runs = 5;
constexpr auto childVariable = "QUORVALE_CALENDARSWITCH_CHILD";
// The argument that makes a child click the mode it names soon after the calendar opens.
constexpr auto soonFlag = "--soon";
constexpr auto soonAfterFlag = "--soon-after";
constexpr auto defaultSoonAfterOpening = 400ms;
// A first switch to each mode, and back to Month, in this order.
constexpr CalendarMode firstSwitches[] = { CalendarMode::Week, CalendarMode::Day, CalendarMode::Agenda,
                                           CalendarMode::Year, CalendarMode::Month };
constexpr int firstSwitchCount = int(std::size(firstSwitches));
// What a run prints: a first and last change for each first switch, then the median first change,
// median and worst complete of the switches between modes seen before, and the resident size
// after the first of them and after all.
constexpr int fieldsOfARun = 2 * firstSwitchCount + 5;

// The window of a store the parent made, opened on the calendar's Month; a run's figures printed
// on one line, a last change of -1 when a switch doesn't end in its mode's view.
int measureOneRun(int argc, char **argv)
{
    BenchWindowApp bench(argc, argv, BenchWindowApp::Home::Inherited);
    if (!bench.openStore())
        return EXIT_FAILURE;
    bench.services().theme().setReduceMotion(wantsReducedMotion(argc, argv));
    AppState &appState = bench.shell().appState();
    appState.setSection(AppSection::Calendar);
    appState.setCalendarMode(CalendarMode::Month);
    appState.setCalendarAnchor(Clock::now());
    QQuickWindow *window = bench.openWindow();
    if (!window)
        return EXIT_FAILURE;
    window->resize(1280, 800);
    window->show();
    settle(*window);
    CalendarWindow calendar(*window);
    if (!calendar.isReady() || !calendar.showsView(CalendarMode::Month)) {
        std::fprintf(stderr, "the calendar's month view did not open\n");
        return EXIT_FAILURE;
    }

    CalendarMode shown = CalendarMode::Month;
    for (const CalendarMode mode : firstSwitches) {
        settle(*window);
        const FrameTimes times = calendar.switchTo(mode);
        std::printf("%.2f %.2f ", times.firstChange, times.lastChange);
        shown = mode;
    }
    QList<double> firstChanges;
    QList<double> completes;
    qint64 residentAfterFirst = 0;
    for (int i = 0; i <= switchesBackAndForth; ++i) {
        settle(*window);
        const CalendarMode mode = shown == CalendarMode::Month ? CalendarMode::Week : CalendarMode::Month;
        const FrameTimes times = calendar.switchTo(mode);
        firstChanges.append(times.firstChange);
        completes.append(times.lastChange);
        shown = mode;
        if (i == 0) {
            settle(*window);
            residentAfterFirst = residentBytes();
        }
    }
    settle(*window);
    const double worst = std::ranges::min(completes) < 0 ? -1 : std::ranges::max(completes);
    std::printf("%.2f %.2f %.2f %.3f %.3f\n", medianOf(firstChanges), medianOf(completes), worst,
                double(residentAfterFirst) / mebibyte, double(residentBytes()) / mebibyte);
    std::fflush(stdout);
    return EXIT_SUCCESS;
}

// How long after the calendar opens the first modes are clicked.
std::chrono::milliseconds soonAfterOpening(int argc, char **argv)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], soonAfterFlag) == 0)
            return std::chrono::milliseconds(std::atoi(argv[i + 1]));
    return defaultSoonAfterOpening;
}

// The mode a child is to click soon after the calendar opens, if it is such a child.
std::optional<CalendarMode> soonMode(int argc, char **argv)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], soonFlag) == 0)
            return CalendarMode(std::atoi(argv[i + 1]));
    return std::nullopt;
}

// The window started as the application starts, on Tasks, its start settled and the calendar built
// hidden; Ctrl+2 into the calendar's Month, and the mode clicked soon after. Prints the switch's
// first and last change, a last change of -1 when it doesn't end in the mode's view.
int measureSoonSwitch(int argc, char **argv, CalendarMode mode)
{
    BenchWindowApp bench(argc, argv, BenchWindowApp::Home::Inherited);
    QQuickWindow *window = bench.launchActiveWindow(wantsReducedMotion(argc, argv));
    if (!window)
        return EXIT_FAILURE;
    runEventsFor(2s);
    QElapsedTimer opened;
    opened.start();
    QTest::keyClick(window, Qt::Key_2, Qt::ControlModifier);
    runEventsFor(std::max(0ms, soonAfterOpening(argc, argv) - std::chrono::milliseconds(opened.elapsed())));
    CalendarWindow calendar(*window);
    if (!calendar.isReady() || !calendar.showsView(CalendarMode::Month)) {
        std::fprintf(stderr, "the calendar's month view did not open\n");
        return EXIT_FAILURE;
    }
    const FrameTimes times = calendar.switchTo(mode);
    std::printf("%.2f %.2f\n", times.firstChange, times.lastChange);
    std::fflush(stdout);
    return EXIT_SUCCESS;
}

// A store over the generated events.
bool makeStore(int argc, char **argv)
{
    BenchWindowApp bench(argc, argv, BenchWindowApp::Home::Inherited);
    return bench.openEventStore();
}

// The medians of each mode's soon switches, by the mode: its first and last change. None, with the
// failure printed, when a run fails or doesn't end in its mode's view.
std::optional<QList<FrameTimes>> measureSoonSwitches(const char *program, const QStringList &arguments)
{
    QList<FrameTimes> medians;
    for (int i = 0; i < firstSwitchCount - 1; ++i) {
        QList<double> firstChanges;
        QList<double> completes;
        for (int run = 0; run < runs; ++run) {
            const std::optional<QList<QByteArray>> fields = runAsChild(
                program, childVariable,
                arguments + QStringList { QString::fromLatin1(soonFlag), QString::number(int(firstSwitches[i])) });
            if (!fields || fields->size() != 2)
                return std::nullopt;
            firstChanges.append(fields->at(0).toDouble());
            completes.append(fields->at(1).toDouble());
        }
        if (std::ranges::min(completes) < 0) {
            std::fprintf(stderr, "a switch soon after opening did not end in the mode's view\n");
            return std::nullopt;
        }
        medians.append(FrameTimes { medianOf(firstChanges), medianOf(completes) });
    }
    return medians;
}

bool measure(int argc, char **argv)
{
    QList<QList<double>> figures(fieldsOfARun);
    QStringList arguments =
        wantsReducedMotion(argc, argv) ? QStringList { QString::fromLatin1(reducedMotionFlag) } : QStringList {};
    const std::chrono::milliseconds soonAfter = soonAfterOpening(argc, argv);
    arguments += { QString::fromLatin1(soonAfterFlag), QString::number(soonAfter.count()) };
    for (int run = 0; run < runs; ++run) {
        const std::optional<QList<QByteArray>> fields = runAsChild(argv[0], childVariable, arguments);
        if (!fields || fields->size() != fieldsOfARun)
            return false;
        for (int field = 0; field < fieldsOfARun; ++field)
            figures[field].append(fields->at(field).toDouble());
    }
    for (int field = 1; field < 2 * firstSwitchCount + 3; field += field < 2 * firstSwitchCount ? 2 : 1)
        if (std::ranges::min(figures[field]) < 0) {
            std::fprintf(stderr, "a switch did not end in the mode's view\n");
            return false;
        }

    std::printf("calendar mode switches in the 1280x800 window on %s%s, %d imported events (%d on today, %d a day "
                "around it), medians of %d processes:\n",
                windowPlatformName(), wantsReducedMotion(argc, argv) ? ", reduced motion" : "",
                EventGenerator::totalEvents, EventGenerator::eventsToday, EventGenerator::eventsPerDay, runs);
    CalendarMode from = CalendarMode::Month;
    for (int i = 0; i < firstSwitchCount; ++i) {
        const CalendarMode to = firstSwitches[i];
        std::printf("  %s %s -> %s: first change %.1f ms, complete %.1f ms\n",
                    to == CalendarMode::Month ? "back to" : "first", nameOf(from), nameOf(to), medianOf(figures[2 * i]),
                    medianOf(figures[2 * i + 1]));
        from = to;
    }
    const int seen = 2 * firstSwitchCount;
    const double residentAfterFirst = medianOf(figures[seen + 3]);
    const double residentAfterAll = medianOf(figures[seen + 4]);
    std::printf("  Month <-> Week, modes seen before, %d switches: median first change %.1f ms, median complete "
                "%.1f ms, worst complete %.1f ms\n",
                switchesBackAndForth + 1, medianOf(figures[seen]), medianOf(figures[seen + 1]),
                std::ranges::max(figures[seen + 2]));
    std::printf("  resident size after the first of them %.1f MiB, after %d more %.1f MiB (%+.1f %%)\n",
                residentAfterFirst, switchesBackAndForth, residentAfterAll,
                100.0 * (residentAfterAll - residentAfterFirst) / residentAfterFirst);
    std::fflush(stdout);

    const std::optional<QList<FrameTimes>> soon = measureSoonSwitches(argv[0], arguments);
    if (!soon)
        return false;
    std::printf("  a first switch clicked %lld ms after Ctrl+2 opened the calendar from Tasks, the other modes still "
                "built ahead:",
                static_cast<long long>(soonAfter.count()));
    for (int i = 0; i < soon->size(); ++i)
        std::printf("%s %s first change %.1f ms, complete %.1f ms", i == 0 ? "" : ";", nameOf(firstSwitches[i]),
                    soon->at(i).firstChange, soon->at(i).lastChange);
    std::printf("\n");
    std::fflush(stdout);
    return true;
}
} // namespace

int main(int argc, char **argv)
{
    return runInFreshProcesses(
        argc, argv, childVariable,
        [&] {
            const std::optional<CalendarMode> soon = soonMode(argc, argv);
            return soon ? measureSoonSwitch(argc, argv, *soon) : measureOneRun(argc, argv);
        },
        [&] { return makeStore(argc, argv); }, [&] { return measure(argc, argv); });
}
