#include "bench/support/benchwindowapp.h"
#include "bench/support/childrun.h"
#include "bench/support/eventgenerator.h"
#include "bench/support/framewatch.h"
#include "bench/support/itemsearch.h"
#include "bench/support/residentsize.h"
#include "bench/support/virtualx.h"
#include "core/models/appsection.h"
#include "core/models/calendarmode.h"
#include "core/services/shell/appstate.h"
#include "platform/clock.h"
#include "platform/store/modelcontext.h"

#include <QFileInfo>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>

using namespace Qt::StringLiterals;

// Measures what a user waits for after a click on the calendar's mode picker in the real window
// over 5,000 imported events: 48 a day around today (35 of them overlapping at 17:00) and 200 on
// today. Each switch is timed from the click to the first frame that shows the picker and the
// title changed, and to the last frame that changes before the window goes quiet (the new view
// complete, the picker's highlight done gliding): a first switch to each mode, then switches back
// and forth between modes already seen, with the resident size after the first of those and after
// 20 more.
//
// bench_calendarswitch [--xvfb] [--reduced-motion]: --xvfb runs it on a virtual X server, where the
// goals are judged; --reduced-motion turns the window's animations off, so the last change is the
// work alone. With QUORVALE_BENCH_SHOTS=folder it saves there the first changed frame and the
// complete one after each mode's first click, to be looked at; such a run's times include the
// saving.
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
} // namespace

int main(int argc, char **argv)
{
    if (wantsVirtualX(argc, argv)) {
        rerunOnVirtualX(argc, argv);
        return EXIT_FAILURE;
    }
    const bool reducedMotion = std::any_of(
        argv + 1, argv + argc, [](const char *argument) { return std::strcmp(argument, "--reduced-motion") == 0; });
    BenchWindowApp bench(argc, argv);
    if (!bench.openStore())
        return EXIT_FAILURE;
    bench.services().theme().setReduceMotion(reducedMotion);
    EventGenerator::populate(bench.context());
    if (!bench.context().save().isOk())
        return EXIT_FAILURE;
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

    bool failed = false;
    const auto report = [&failed](const char *what, CalendarMode from, CalendarMode to, const FrameTimes &times) {
        std::printf("  %s %s -> %s: first change %.1f ms, complete %.1f ms\n", what, nameOf(from), nameOf(to),
                    times.firstChange, times.lastChange);
        failed = failed || times.lastChange < 0;
    };
    std::printf("calendar mode switches in the %dx%d window on %s%s, %d imported events (%d on today, %d a day "
                "around it):\n",
                window->width(), window->height(), windowPlatformName(), reducedMotion ? ", reduced motion" : "",
                EventGenerator::totalEvents, EventGenerator::eventsToday, EventGenerator::eventsPerDay);
    CalendarMode shown = CalendarMode::Month;
    for (const CalendarMode mode :
         { CalendarMode::Week, CalendarMode::Day, CalendarMode::Agenda, CalendarMode::Year, CalendarMode::Month }) {
        settle(*window);
        report(mode == CalendarMode::Month ? "back to" : "first", shown, mode, calendar.switchTo(mode));
        shown = mode;
    }

    QList<double> firstChanges;
    QList<double> completes;
    qint64 residentAfterFirst = 0;
    for (int i = 0; i <= switchesBackAndForth; ++i) {
        settle(*window);
        const CalendarMode mode = shown == CalendarMode::Month ? CalendarMode::Week : CalendarMode::Month;
        const FrameTimes times = calendar.switchTo(mode);
        failed = failed || times.lastChange < 0;
        firstChanges.append(times.firstChange);
        completes.append(times.lastChange);
        shown = mode;
        if (i == 0) {
            settle(*window);
            residentAfterFirst = residentBytes();
        }
    }
    settle(*window);
    const qint64 residentAfterAll = residentBytes();
    std::printf("  Month <-> Week, modes seen before, %d switches: median first change %.1f ms, median complete "
                "%.1f ms, worst complete %.1f ms\n",
                switchesBackAndForth + 1, medianOf(firstChanges), medianOf(completes),
                *std::ranges::max_element(completes));
    std::printf("  resident size after the first of them %.1f MiB, after %d more %.1f MiB (%+.1f %%)\n",
                double(residentAfterFirst) / mebibyte, switchesBackAndForth, double(residentAfterAll) / mebibyte,
                100.0 * double(residentAfterAll - residentAfterFirst) / double(residentAfterFirst));
    if (failed)
        std::fprintf(stderr, "a switch did not end in the mode's view\n");
    return failed ? EXIT_FAILURE : EXIT_SUCCESS;
}
