/*
 * Sets up the application's services over an in-memory store filled with sample data, and opens
 * real windows on them for tests. The constructor opens and seeds the store, then hands the
 * services to MainWindows; openWindow() shows a window and waits until it is exposed and laid out.
 * settle() and waitForLayout() give events and layout passes time to finish, and other test
 * helpers call them around their input. Problems are recorded as test failures without stopping
 * the test, so a caller still has to check for null.
 */
#include "tests/app/support/windowfixture.h"

#include "core/models/activityevent.h"
#include "core/models/habit.h"
#include "core/models/quorvaleschema.h"
#include "core/models/tag.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/models/useraccount.h"
#include "platform/store/modelcontext.h"
#include "tests/support/habitbuilder.h"
#include "tests/support/taskbuilder.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QUuid>
#include <QtQuickTest/quicktest.h>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// Hands back the store it was given, so the flag can be set inside the initializer list, before
// the settings are built on that store.
MemoryUserDefaults &onboarded(MemoryUserDefaults &defaults)
{
    defaults.setValue(u"onboarding.done"_s, true);
    return defaults;
}

ApplicationShell::Options testRun()
{
    ApplicationShell::Options options;
    options.isTestRun = true;
    // A fresh UUID gives each fixture an instance name of its own.
    options.instanceName = u"quorvale-window-test-"_s + QUuid::createUuid().toString(QUuid::Id128);
    return options;
}

std::unique_ptr<ModelContainer> openInMemory()
{
    // A failed open becomes null, which the constructor reports.
    auto result = ModelContainer::inMemory(QuorvaleSchema::current());
    return result.isOk() ? result.takeValue() : nullptr;
}
} // namespace

WindowFixture::WindowFixture(QStringList programs)
    : installedPrograms(std::move(programs))
    , settings(onboarded(defaults))
    , theme(defaults)
    , container(openInMemory())
    , appState(settings)
    , shell(testRun(), defaults, settings)
{
    // Returning here leaves windows null, a case openWindow() allows for. The seeding functions
    // need the container and must not be called then.
    if (!container) {
        ADD_FAILURE() << "The in-memory store did not open";
        return;
    }
    // The sample data is saved before the services and windows receive the store, so they start
    // with it in place.
    seed();
    focusEngine.setContainer(container.get());
    groveRewarder.install(*container);
    firstRun = std::make_unique<FirstRun>(container->mainContext(), appState, settings);
    // The values are matched by position, so their order must follow WindowServices. FirstRun is
    // made just above because it is dereferenced here. The program lookup answers from
    // installedPrograms instead of the real system: a listed name gives its path under /usr/bin,
    // any other an empty string.
    windows = std::make_unique<MainWindows>(WindowServices {
        container->mainContext(),
        appState,
        settings,
        theme,
        syncEngine,
        defaults,
        habitReminders,
        focusEngine,
        groveRewarder,
        ambientPlayer,
        plantImages,
        shell,
        *firstRun,
        reminders,
        notifications,
        calendarSync,
        systemCalendar,
        widgets,
        localAccount,
        timers,
        [this](const QString &name) { return installedPrograms.contains(name) ? u"/usr/bin/"_s + name : QString(); },
        nullptr,
        nullptr,
        &loginEntries });
    // The area is read at each call, so a later change to screenArea counts. The capture of this
    // ties the windows to the fixture's lifetime.
    windows->setScreenArea([this](const QWindow &) { return screenArea; });
}

WindowFixture::~WindowFixture()
{
    // The windows hold references to the fixture's other members, so they go first, before any
    // member is destroyed.
    windows.reset();
}

QQuickWindow *WindowFixture::openWindow()
{
    // Without windows this records a failure and returns null instead of crashing.
    QQuickWindow *window = windows ? windows->openWindow() : nullptr;
    EXPECT_NE(window, nullptr);
    if (window) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    }
    settle();
    return window;
}

void WindowFixture::settle()
{
    // A layout pass can post events whose bindings ask for another pass: twice covers that.
    for (int round = 0; round < 2; ++round) {
        for (int turn = 0; turn < 5; ++turn) {
            QCoreApplication::processEvents();
            // Called outside an event loop, processEvents leaves objects waiting from deleteLater
            // alone, so their deletion is sent by hand.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        for (QWindow *window : QGuiApplication::topLevelWindows()) {
            // A window that isn't exposed may get no frame, and waiting for its layout could then
            // run into the time limit.
            if (auto *quick = qobject_cast<QQuickWindow *>(window); quick && quick->isExposed())
                waitForLayout(*quick);
        }
    }
}

void WindowFixture::waitForLayout(QQuickWindow &window)
{
    // A compositor on a loaded host holds a window's frames back for seconds, and with them its
    // layout pass: KWin's first window took over 12 s at a load of 30.
    if (QQuickTest::qIsPolishScheduled(&window)) {
        EXPECT_TRUE(QQuickTest::qWaitForPolish(&window, 20000)) << "A layout pass of the window never ended";
    }
}

bool WindowFixture::drawFrame(QQuickWindow &window)
{
    // The spy has to listen before the update is asked for, or a quick frame could be missed. The
    // result is false when no frame is swapped within 5 seconds.
    QSignalSpy drawn(&window, &QQuickWindow::frameSwapped);
    window.update();
    return drawn.wait(5000);
}

void WindowFixture::seed()
{
    ModelContext &context = container->mainContext();
    context.insert(new UserAccount(u"ann@example.com"_s, u"Ann Example"_s, u"4772FA"_s, true));
    // The accounts, lists and tag come first because the tasks and the activity below refer to
    // them.
    auto *partner = context.insert(new UserAccount(u"ben@example.com"_s, u"Ben Example"_s, u"FF2D55"_s));
    auto *inbox = context.insert(new TaskList(u"Inbox"_s, u"4772FA"_s, u"tray"_s, 0, true));
    auto *work = context.insert(new TaskList(u"Work"_s, u"F26B3A"_s, u"briefcase"_s, 1));
    auto *errands = context.insert(new Tag(u"errands"_s, u"35C759"_s));

    const QDateTime today = QDateTime::currentDateTimeUtc();
    // Between them the tasks have a due date of today, one in two days, none at all and one
    // already past.
    TaskBuilder(context).titled(u"Pay rent"_s).due(today).priority(3).in(inbox).build();
    TaskBuilder(context).titled(u"Draft the quarterly report"_s).due(today.addDays(2)).priority(2).in(work).build();
    TaskBuilder(context).titled(u"Buy bread"_s).in(inbox).tagged(errands).build();
    TaskBuilder(context).titled(u"Call the dentist"_s).due(today.addDays(-1)).in(inbox).build();

    context.insert(new Habit(u"Read 20 min"_s, u"book"_s, u"AF52DE"_s, 0));
    // The activity carries the second account's id, so it shows as someone else's edit.
    context.insert(new ActivityEvent(u"task"_s, std::nullopt, u"Pay rent"_s, u"edited"_s, {}, partner->id()));
    if (!context.save().isOk())
        ADD_FAILURE() << "The seeded store did not save";
}

void WindowFixture::seedHabits()
{
    ModelContext &context = container->mainContext();
    const Calendar &days = calendar.calendar();
    // Today comes from the fixture's own clock and calendar, so the check-ins line up with the
    // time the test sets there.
    const QDate today = days.dateOf(clock.now());
    // Turns day offsets into the start of those days. A repeated offset gives a repeated date,
    // which is how several check-ins on one day are made.
    const auto checkIns = [&](const QList<int> &offsets) {
        QList<QDateTime> dates;
        for (int offset : offsets)
            dates.append(days.startOfDay(today.addDays(offset)));
        return dates;
    };
    QList<int> daily;
    // Of 41 days two are left out, which gives 39 check-ins in runs of 15, 12 and 12 days, the
    // last one ending today.
    for (int offset = -40; offset <= 0; ++offset) {
        if (offset != -12 && offset != -25)
            daily.append(offset);
    }
    // Created 60 days back, so that the oldest check-in, 40 days back, comes after it.
    Habit *walk = HabitBuilder(u"Morning walk"_s)
                      .createdAt(days.startOfDay(today.addDays(-60)))
                      .checkedIn(checkIns(daily))
                      .sortOrder(1)
                      .reminders({ 450, 1200 })
                      .shared()
                      .insertInto(context);
    // The habit is in the store already; its icon and colour still count because the one save
    // comes at the end.
    walk->setIcon(u"figure.run"_s);
    walk->setColorHex(u"35C759"_s);
    // With a target of 3, the days three and two days back are complete, while yesterday and today
    // have one check-in each.
    Habit *water = HabitBuilder(u"Drink water"_s)
                       .target(3)
                       .checkedIn(checkIns({ -3, -3, -3, -2, -2, -2, -1, 0 }))
                       .sortOrder(2)
                       .insertInto(context);
    water->setIcon(u"drop"_s);
    water->setColorHex(u"5AC8FA"_s);
    // Seven check-ins spread over 15 days; how many fall in one calendar week depends on the
    // weekday of today.
    Habit *swim = HabitBuilder(u"Swim"_s)
                      .weeklyGoal(3)
                      .checkedIn(checkIns({ -15, -13, -11, -8, -6, -4, -1 }))
                      .createdAt(days.startOfDay(today.addDays(-30)))
                      .sortOrder(3)
                      .insertInto(context);
    swim->setIcon(u"heart"_s);
    swim->setColorHex(u"FF2D55"_s);
    // The check-ins are counted back from today, not taken from the weekday list, so the weekdays
    // they land on move with the clock.
    Habit *desk = HabitBuilder(u"Tidy the desk"_s)
                      .onWeekdays({ 2, 3, 4, 5, 6 })
                      .checkedIn(checkIns({ -2, -1 }))
                      .sortOrder(4)
                      .insertInto(context);
    desk->setIcon(u"paintbrush"_s);
    desk->setColorHex(u"F5A623"_s);
    // An archived habit whose check-ins all lie about a month back.
    Habit *guitar = HabitBuilder(u"Guitar practice"_s)
                        .archived()
                        .checkedIn(checkIns({ -30, -29 }))
                        .sortOrder(5)
                        .insertInto(context);
    guitar->setIcon(u"music.note"_s);
    if (!context.save().isOk())
        ADD_FAILURE() << "The seeded habits did not save";
}
