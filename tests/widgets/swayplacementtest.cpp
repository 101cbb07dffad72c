#include "widgets/swayplacement.h"

#include "tests/support/fakeclock.h"
#include "tests/support/manualtimers.h"
#include "tests/support/printers.h"
#include "tests/widgets/fakesway.h"
#include "widgets/widgetdesk.h"
#include "widgets/widgetstyle.h"
#include "widgets/widgettimeline.h"

#include <QQmlEngine>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// A Today widget placed under a sway that has not mapped its window yet.
struct SwayDesk {
    QTemporaryDir container;
    QString placementsPath = container.filePath(u"desktop-widgets.json"_s);
    FakeClock clock { QDateTime(QDate(2026, 12, 14), QTime(9, 0), Qt::UTC) };
    ManualTimers timers;
    QQmlEngine engine;
    WidgetStyle style;
    WidgetTimeline timeline { container.filePath(u"widget-snapshot.json"_s), timers };
    FakeSway sway;
    SwayPlacement placement { sway.socketPath(), timers };
    std::unique_ptr<WidgetDesk> desk;
    DeskWidget *widget = nullptr;
    qint64 window = 0;
    QPoint place;
    // Where sway maps a window: the middle of its workspace, or of its output where it doesn't fit.
    const QPoint centre { 555, 300 };
    const QPoint outputCentre { 555, 315 };

    SwayDesk()
    {
        engine.addImportPath(u"qrc:/qt/qml"_s);
        desk = std::make_unique<WidgetDesk>(
            engine, timeline, style, [](const QUrl &) {}, placementsPath, timers, &placement);
        widget = desk->add(WidgetKind::Today);
        window = qint64(widget->window()->winId());
        place = *widget->placement().position;
    }

    // Sway, or the user through it, puts the window somewhere, and Qt hears of it.
    void put(QPoint where)
    {
        sway.put(window, where);
        widget->window()->setPosition(where);
        QCoreApplication::processEvents();
    }
    // Lets time pass until the program asks sway about its windows once more.
    [[nodiscard]] bool askedAgain()
    {
        const int before = sway.treeRequests();
        return QTest::qWaitFor([&] {
            timers.advance(SwayPlacement::attemptGap);
            return sway.treeRequests() > before;
        });
    }
    [[nodiscard]] bool swayLeftItAt(QPoint where)
    {
        return QTest::qWaitFor([&] { return sway.place(window) == where && !widget->isPlaceHeld(); });
    }
    [[nodiscard]] QList<WidgetPlacement> saved()
    {
        timers.advance(std::chrono::seconds(1));
        return WidgetPlacements::load(placementsPath);
    }
};
} // namespace

// Sway maps the window late, in the middle of the screen, and centres it once more after it was
// moved: each time it goes back to its place, and none of sway's places is kept.
TEST(SwayPlacementTest, AWidgetGoesBackToItsPlaceWhereverSwayPutsIt)
{
    SwayDesk desk;
    ASSERT_TRUE(QTest::qWaitFor([&] { return desk.sway.treeRequests() == 1; }));
    ASSERT_TRUE(desk.askedAgain());

    desk.put(desk.centre);
    ASSERT_TRUE(desk.askedAgain());
    ASSERT_TRUE(QTest::qWaitFor([&] { return desk.sway.place(desk.window) == desk.place; }));
    desk.put(desk.outputCentre);
    ASSERT_TRUE(desk.askedAgain());
    ASSERT_TRUE(desk.askedAgain());
    EXPECT_TRUE(desk.swayLeftItAt(desk.place));

    const QString move =
        u"[id=%1] move absolute position %2 %3"_s.arg(desk.window).arg(desk.place.x()).arg(desk.place.y());
    EXPECT_EQ(desk.sway.commands(), QStringList({ move, move }));
    EXPECT_EQ(desk.widget->placement().position, desk.place);
    EXPECT_EQ(desk.saved(), desk.desk->placements());

    // Once it stayed there, a move is the user's.
    desk.put({ 40, 60 });
    EXPECT_EQ(desk.widget->placement().position, QPoint(40, 60));
}

// However the user moves a widget while sway is still asked for its place, there it stays and is
// kept: the user's move is never undone.
TEST(SwayPlacementTest, AMoveByTheUserRightAfterTheStartIsKept)
{
    const QPoint moved(300, 200);
    const struct {
        const char *name;
        bool beforeSwayMappedIt;
        bool byItsFace;
    } cases[] = {
        { "through sway, as it appears", true, false },
        { "through sway, in the second after it reached its place", false, false },
        { "dragged by its face in that second", false, true },
        { "dragged by its face as it appears", true, true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SwayDesk desk;
        ASSERT_TRUE(QTest::qWaitFor([&] { return desk.sway.treeRequests() == 1; }));
        if (!c.beforeSwayMappedIt) {
            desk.put(desk.centre);
            ASSERT_TRUE(desk.askedAgain());
            ASSERT_TRUE(QTest::qWaitFor([&] { return desk.sway.place(desk.window) == desk.place; }));
        }

        if (c.byItsFace)
            desk.widget->startMove();
        desk.put(moved);
        if (!c.byItsFace) {
            ASSERT_TRUE(desk.askedAgain());
        }

        EXPECT_TRUE(desk.swayLeftItAt(moved));
        EXPECT_EQ(desk.widget->placement().position, moved);
        const QStringList commands = desk.sway.commands();
        desk.timers.advance(SwayPlacement::settle * 5);
        QCoreApplication::processEvents();
        EXPECT_EQ(desk.sway.commands(), commands);
        EXPECT_EQ(desk.sway.place(desk.window), moved);
        const QList<WidgetPlacement> saved = desk.saved();
        ASSERT_EQ(saved.size(), 1);
        EXPECT_EQ(saved.first().position, moved);
    }
}

// Sway's own place for a floating window is the middle of its workspace, or of its output, to a
// pixel of rounding; anywhere else a window lies because someone moved it.
TEST(SwayPlacementTest, SwaysOwnPlaceIsTheMiddleOfTheWorkspaceOrOutput)
{
    const QRect output(1280, 0, 1920, 1080);
    const QRect workspace(1280, 30, 1920, 1050);
    const struct {
        const char *name;
        QRect window;
        bool swaysOwn;
    } cases[] = {
        { "the workspace's middle", { 2145, 455, 190, 200 }, true },
        { "the output's middle", { 2145, 440, 190, 200 }, true },
        { "a pixel off, as sway rounds an odd size", { 2144, 455, 191, 201 }, true },
        { "two pixels off", { 2147, 455, 190, 200 }, false },
        { "the middle of another output", { 865, 455, 190, 200 }, false },
        { "a corner", { 1280, 30, 190, 200 }, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SwayPlacement::isSwaysOwnPlace({ c.window, workspace, output }), c.swaysOwn);
    }
    EXPECT_FALSE(SwayPlacement::isSwaysOwnPlace({ { 0, 0, 0, 0 }, {}, {} })) << "no area told";
}

// A widget added while sway still has another in its middle, on its way to its place, goes clear of
// that place, not of where sway has it for the moment.
TEST(SwayPlacementTest, AWidgetAddedWhileAnotherIsOnItsWayLiesApartFromItsPlace)
{
    SwayDesk desk;
    desk.put(desk.centre);
    ASSERT_TRUE(desk.widget->isPlaceHeld());

    const DeskWidget *upcoming = desk.desk->add(WidgetKind::Upcoming);
    ASSERT_NE(upcoming, nullptr);
    ASSERT_TRUE(upcoming->placement().position.has_value());
    const QRect added(*upcoming->placement().position, WidgetKinds::size(upcoming->placement().family));
    const QRect today(desk.place, WidgetKinds::size(desk.widget->placement().family));
    EXPECT_FALSE(added.intersects(today)) << "over the Today widget's place";
}
