#include "widgets/widgetdesk.h"

#include "tests/support/fakeclock.h"
#include "tests/support/manualtimers.h"
#include "tests/support/printers.h"
#include "tests/widgets/widgetsfixture.h"
#include "widgets/widgetrequest.h"
#include "widgets/widgetstyle.h"
#include "widgets/widgettimeline.h"

#include <QFile>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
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
