#include "widgets/widgetdesk.h"

#include "tests/support/fakeclock.h"
#include "tests/support/manualtimers.h"
#include "tests/support/printers.h"
#include "tests/widgets/widgetsfixture.h"
#include "widgets/deskplaces.h"
#include "widgets/widgetrequest.h"
#include "widgets/widgetstyle.h"
#include "widgets/widgettimeline.h"

#include <QFile>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {
struct DeskFixture {
    QTemporaryDir container;
    QString placementsPath = container.filePath(u"desktop-widgets.json"_s);
    FakeClock clock { QDateTime(QDate(2026, 12, 14), QTime(9, 0), Qt::UTC) };
    ManualTimers timers;
    QQmlEngine engine;
    WidgetStyle style;
    WidgetTimeline timeline { container.filePath(u"widget-snapshot.json"_s), timers };
    QList<QUrl> opened;

    [[nodiscard]] std::unique_ptr<WidgetDesk> openDesk()
    {
        engine.addImportPath(u"qrc:/qt/qml"_s);
        return std::make_unique<WidgetDesk>(
            engine, timeline, style, [this](const QUrl &link) { opened.append(link); }, placementsPath, timers);
    }
};
} // namespace

TEST(WidgetRequestTest, ReadsTheCommandLineAndTheMessageOfASecondLaunch)
{
    const struct {
        QString message;
        std::optional<WidgetRequest> request;
    } cases[] = {
        { u"add today"_s, WidgetRequest { WidgetKind::Today, std::nullopt } },
        { u"add Upcoming large"_s, WidgetRequest { WidgetKind::Upcoming, WidgetFamily::Large } },
        { u"add focus small"_s, WidgetRequest { WidgetKind::Focus, WidgetFamily::Small } },
        { u"add focus medium"_s, std::nullopt },
        { u"add weather"_s, std::nullopt },
        { u"add habits huge"_s, std::nullopt },
        { u"raise"_s, std::nullopt },
        { u"add"_s, std::nullopt },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        EXPECT_EQ(WidgetRequest::fromMessage(c.message), c.request);
        if (c.request) {
            EXPECT_EQ(WidgetRequest::fromMessage(c.request->toMessage()), c.request);
        }
    }
}

TEST(WidgetDeskTest, PlacedWidgetsKeepTheirKindSizeAndPlaceAcrossRuns)
{
    DeskFixture fixture;
    QList<WidgetPlacement> placed;
    {
        // Given a desk with a Today widget, resized, and an Upcoming widget, moved
        const std::unique_ptr<WidgetDesk> desk = fixture.openDesk();
        DeskWidget *today = desk->add(WidgetKind::Today);
        DeskWidget *upcoming = desk->add(WidgetKind::Upcoming, WidgetFamily::Large);
        ASSERT_TRUE(today && upcoming);
        EXPECT_EQ(desk->add(WidgetKind::Focus, WidgetFamily::Medium), nullptr); // Focus comes small only
        today->chooseSize(u"medium"_s);
        EXPECT_EQ(today->window()->size(), WidgetKinds::size(WidgetFamily::Medium));
        EXPECT_EQ(today->controller().family(), WidgetFamily::Medium);
        upcoming->window()->setPosition(300, 200);
        ASSERT_TRUE(QTest::qWaitFor([&] { return upcoming->placement().position == QPoint(300, 200); }));
        placed = desk->placements();
        ASSERT_EQ(placed.size(), 2);

        // When the place comes to rest
        fixture.timers.advance(500ms);
        EXPECT_EQ(WidgetPlacements::load(fixture.placementsPath), placed);

        // And a widget's face shows the timeline's snapshot and opens its link
        EXPECT_EQ(today->controller().snapshot(), fixture.timeline.entry().snapshot);
        today->controller().open();
        EXPECT_EQ(fixture.opened, QList<QUrl> { QUrl(u"quorvale://today"_s) });
    }

    // Then the next run opens the same widgets in the same sizes and places
    const std::unique_ptr<WidgetDesk> desk = fixture.openDesk();
    desk->restore();
    EXPECT_EQ(desk->placements(), placed);
    ASSERT_EQ(desk->widgets().size(), 2);
    EXPECT_EQ(desk->widgets().at(1)->window()->position(), QPoint(300, 200));

    // And removing one forgets it at once
    desk->widgets().at(0)->remove();
    ASSERT_TRUE(QTest::qWaitFor([&] { return desk->widgets().size() == 1; }));
    EXPECT_EQ(WidgetPlacements::load(fixture.placementsPath), placed.mid(1));
}

TEST(WidgetDeskTest, ABrokenOrForeignPlacementsFileOpensWhatItCan)
{
    DeskFixture fixture;
    QFile file(fixture.placementsPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"widgets":[{"id":"6F1C2A9E-4B1D-4C3E-9A7B-2D5E8F0A1B2C","kind":"focus","size":"large"},)"
               R"({"id":"not an id","kind":"today"},{"id":"7F1C2A9E-4B1D-4C3E-9A7B-2D5E8F0A1B2C","kind":"weather"}]})");
    file.close();

    const QList<WidgetPlacement> placements = WidgetPlacements::load(fixture.placementsPath);
    ASSERT_EQ(placements.size(), 1);
    EXPECT_EQ(placements.first().kind, WidgetKind::Focus);
    EXPECT_EQ(placements.first().family, WidgetFamily::Small);
    EXPECT_FALSE(placements.first().position.has_value());

    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("{\"widgets\":");
    file.close();
    EXPECT_TRUE(WidgetPlacements::load(fixture.placementsPath).isEmpty());
}

// Added one after another in any size, widgets fill a column from the top-right corner, then the
// next column to its left, and never cover one another.
TEST(WidgetDeskTest, NewWidgetsGoToTheNextFreePlace)
{
    const QRect area(0, 0, 1280, 800);
    const QSize small = WidgetKinds::size(WidgetFamily::Small);
    const WidgetFamily order[] = { WidgetFamily::Small,  WidgetFamily::Small, WidgetFamily::Medium,
                                   WidgetFamily::Large,  WidgetFamily::Small, WidgetFamily::Large,
                                   WidgetFamily::Medium, WidgetFamily::Small, WidgetFamily::Small };
    QList<QRect> taken;
    for (WidgetFamily family : order) {
        const QSize size = WidgetKinds::size(family);
        const QRect place(DeskPlaces::freePosition(area, taken, size), size);
        SCOPED_TRACE(taken.size());
        EXPECT_TRUE(area.contains(place));
        for (const QRect &other : taken)
            EXPECT_FALSE(other.intersects(place)) << other.x() << "," << other.y();
        taken.append(place);
    }
    EXPECT_EQ(taken.at(0).topLeft(), QPoint(1280 - 24 - small.width(), 24));
    EXPECT_EQ(taken.at(1).topLeft(), QPoint(1280 - 24 - small.width(), 24 + small.height() + 12));
    EXPECT_EQ(taken.at(2).topLeft(), QPoint(1280 - 24 - 364, 24 + 2 * (170 + 12)));
    // A large one no longer fits under them and goes beside the medium one.
    EXPECT_EQ(taken.at(3).topLeft(), QPoint(1280 - 24 - 364 - 12 - 364, 24));

    // A place moved by hand counts as taken; a full screen steps the newcomers apart.
    const QPoint first = DeskPlaces::freePosition(area, { QRect(QPoint(1280 - 24 - 170, 24), small) }, small);
    EXPECT_EQ(first, QPoint(1280 - 24 - 170, 24 + 170 + 12));
    const QList<QRect> full { area };
    EXPECT_NE(DeskPlaces::freePosition(area, full + full, small), DeskPlaces::freePosition(area, full, small));
}

// A widget that takes a new size keeps its place where it can, and otherwise grows into free
// space: it never covers another widget nor leaves the screen while there is room.
TEST(WidgetDeskTest, AResizedWidgetGrowsIntoFreeSpaceAndStaysOnTheScreen)
{
    const QRect area(0, 0, 1280, 800);
    const QSize small = WidgetKinds::size(WidgetFamily::Small);
    const QSize medium = WidgetKinds::size(WidgetFamily::Medium);
    const QSize large = WidgetKinds::size(WidgetFamily::Large);
    const struct {
        const char *name;
        QRect current;
        QList<QRect> taken;
        QSize size;
        QPoint expected;
    } cases[] = {
        { "grows from its top-left corner into free space", { { 100, 100 }, small }, {}, medium, { 100, 100 } },
        { "shrinks in place", { { 500, 300 }, large }, { { { 100, 100 }, large } }, small, { 500, 300 } },
        { "at the right edge grows leftwards", { { 1086, 24 }, small }, {}, medium, { 892, 24 } },
        { "at the bottom edge grows upwards", { { 100, 606 }, medium }, {}, large, { 100, 394 } },
        { "in the bottom-right corner grows up and left", { { 1086, 606 }, small }, {}, large, { 892, 394 } },
        { "with a neighbour on its right grows leftwards",
          { { 500, 100 }, small },
          { { { 682, 100 }, small } },
          medium,
          { 306, 100 } },
        { "hemmed in at its corners moves beside the neighbour",
          { { 892, 24 }, medium },
          { { { 1086, 206 }, small } },
          large,
          { 710, 24 } },
        { "a full screen keeps it on the screen", { { 1086, 700 }, small }, { area }, large, { 916, 418 } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QPoint place = DeskPlaces::resizedPosition(area, c.taken, c.current, c.size);
        EXPECT_EQ(place, c.expected);
        EXPECT_TRUE(area.contains(QRect(place, c.size)));
    }
}

// On the desk the windows of new widgets lie side by side, and a new size applies to the window
// at once: its size hints allow the new size before the window is asked to take it, as window
// managers hold a window to its hints, and its place goes with it.
TEST(WidgetDeskTest, NewWidgetsLieApartAndTakeANewSizeAtOnce)
{
    DeskFixture fixture;
    const std::unique_ptr<WidgetDesk> desk = fixture.openDesk();
    const WidgetKind kinds[] = { WidgetKind::Today, WidgetKind::Upcoming, WidgetKind::Focus, WidgetKind::Habits,
                                 WidgetKind::Today };
    for (WidgetKind kind : kinds)
        ASSERT_NE(desk->add(kind), nullptr);
    const QList<DeskWidget *> widgets = desk->widgets();
    for (qsizetype i = 0; i < widgets.size(); ++i) {
        for (qsizetype j = i + 1; j < widgets.size(); ++j)
            EXPECT_FALSE(widgets[i]->window()->geometry().intersects(widgets[j]->window()->geometry()))
                << i << "," << j;
    }

    DeskWidget *upcoming = widgets.at(1);
    QWindow *window = upcoming->window();
    QList<WidgetFamily> sizes = WidgetKinds::families(WidgetKind::Upcoming);
    ASSERT_GE(sizes.size(), 2);
    sizes.append(sizes.first());
    std::reverse(sizes.begin(), sizes.end());
    for (WidgetFamily family : sizes) {
        const QString size = WidgetKinds::familyName(family);
        SCOPED_TRACE(size.toStdString());
        upcoming->chooseSize(size);
        const QSize wanted = WidgetKinds::size(family);
        // The hints a window manager reads go along with the request, not later.
        EXPECT_EQ(window->size(), wanted);
        EXPECT_EQ(window->minimumSize(), wanted);
        EXPECT_EQ(window->maximumSize(), wanted);
        QCoreApplication::processEvents();
        EXPECT_EQ(window->size(), wanted);
        // It grows into free space on its screen, and the place it took is the one kept.
        EXPECT_TRUE(window->screen()->availableGeometry().contains(window->geometry()));
        for (const DeskWidget *other : widgets) {
            if (other != upcoming) {
                EXPECT_FALSE(other->window()->geometry().intersects(window->geometry()));
            }
        }
        EXPECT_EQ(upcoming->placement().position, window->position());
    }
}

// "Add Widget" in a widget's menu places a widget of the chosen kind beside the others, clear of
// them, and keeps it.
TEST(WidgetDeskTest, AWidgetsMenuAddsAnotherKindBesideIt)
{
    DeskFixture fixture;
    const auto desk = fixture.openDesk();
    DeskWidget *today = desk->add(WidgetKind::Today);
    ASSERT_NE(today, nullptr);

    Q_EMIT today->addRequested(WidgetKind::Habits);

    const QList<DeskWidget *> widgets = desk->widgets();
    ASSERT_EQ(widgets.size(), 2);
    EXPECT_EQ(widgets.at(1)->placement().kind, WidgetKind::Habits);
    EXPECT_FALSE(widgets.at(1)->window()->geometry().intersects(today->window()->geometry()));
    EXPECT_EQ(WidgetPlacements::load(fixture.placementsPath), desk->placements());
}
