/*
 * Checks when WidgetSnapshotBuilder writes the widget's snapshot file: at start, after a delay
 * that follows the last request, at once when a waiting refresh is asked for, and shortly after
 * midnight. Time is moved by hand through m_timers and m_clock. The rebuilt signal counts the
 * builds, and the file is read back to see what was written.
 */
#include "core/services/widget/widgetsnapshotbuilder.h"

#include "core/services/widget/widgetbridge.h"
#include "core/services/widget/widgetsnapshot.h"
#include "tests/support/printers.h"
#include "tests/support/servicesfixture.h"

#include <QFile>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {
class WidgetSnapshotBuilderTest : public ServicesFixture {
protected:
    // Removes a file left by an earlier test, which would otherwise pass for one written here.
    WidgetSnapshotBuilderTest() { QFile::remove(WidgetBridge::snapshotPath()); }

    // Reads the file again on each call, so it gives the latest build, or no value when the file
    // cannot be opened.
    [[nodiscard]] static std::optional<WidgetSnapshot> written()
    {
        QFile file(WidgetBridge::snapshotPath());
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        return WidgetSnapshot::fromJson(file.readAll());
    }
};

TEST_F(WidgetSnapshotBuilderTest, StartWritesAtOnceAndABurstOfRequestsBuildsOnceAfterTheLast)
{
    WidgetSnapshotBuilder builder(m_settings, m_timers, 60ms);
    // Set before start(), because the first snapshot is written during that call.
    builder.setAccentSource([] { return u"8B5CF6"_s; });
    QSignalSpy builds(&builder, &WidgetSnapshotBuilder::rebuilt);
    task(u"Pay rent"_s).due(day(0)).build();

    builder.start(m_store.container());
    ASSERT_EQ(builds.size(), 1);
    ASSERT_TRUE(written());
    EXPECT_EQ(written()->todayCount, 1);
    EXPECT_EQ(written()->accentHex, u"8B5CF6"_s);

    task(u"Call Ann"_s).due(day(0)).build();
    // Requests come at 0, 20, 40 and 60 ms, and each one restarts the 60 ms delay. The loop ends
    // at 80 ms with nothing built; 40 ms more reaches 60 + 60 = 120 ms, when the single build
    // runs.
    for (int i = 0; i < 4; ++i) {
        builder.requestRefresh();
        m_timers.advance(20ms);
    }
    EXPECT_EQ(builds.size(), 1);
    m_timers.advance(40ms);
    EXPECT_EQ(builds.size(), 2) << "built the delay after the last request";
    EXPECT_EQ(written()->todayCount, 2);
    m_timers.advance(1min);
    EXPECT_EQ(builds.size(), 2);
}

TEST_F(WidgetSnapshotBuilderTest, AWaitingRefreshIsBuiltAtOnceWhenAskedAndOnlyOnce)
{
    WidgetSnapshotBuilder builder(m_settings, m_timers, 60ms);
    QSignalSpy builds(&builder, &WidgetSnapshotBuilder::rebuilt);
    builder.start(m_store.container());
    builder.refreshIfRequested();
    ASSERT_EQ(builds.size(), 1) << "nothing waited";

    task(u"Call Ann"_s).due(day(0)).build();
    builder.requestRefresh();
    // Builds at once and uses up the waiting request, so its timer must not build again later.
    builder.refreshIfRequested();

    EXPECT_EQ(builds.size(), 2);
    EXPECT_EQ(written()->todayCount, 1);
    m_timers.advance(1min);
    EXPECT_EQ(builds.size(), 2) << "the waiting refresh was the one built";
}

TEST_F(WidgetSnapshotBuilderTest, BeforeStartNothingIsBuilt)
{
    WidgetSnapshotBuilder builder(m_settings, m_timers, 10ms);
    QSignalSpy builds(&builder, &WidgetSnapshotBuilder::rebuilt);
    builder.requestRefresh();
    // Even a direct refresh does nothing before start() has supplied the container.
    builder.refreshNow();
    m_timers.advance(1min);

    EXPECT_TRUE(builds.isEmpty());
    EXPECT_FALSE(QFile::exists(WidgetBridge::snapshotPath()));
    EXPECT_FALSE(builder.nextMidnightRebuild().isValid());
}

TEST_F(WidgetSnapshotBuilderTest, TheMidnightRebuildComesFiveSecondsIntoTheNextCalendarDay)
{
    const struct {
        const char *name;
        QDateTime now;
        // Found by calendar day, not by adding 24 hours: from the start of 29 March that would
        // give 01:00 on the 30th, and from the start of 25 October 23:00 on the same day.
        QDateTime rebuild;
    } cases[] = {
        { "an ordinary day", m_calendar.at(2026, 3, 11, 10, 0), m_calendar.at(2026, 3, 12).addSecs(5) },
        { "the 23-hour day when clocks go forward", m_calendar.at(2026, 3, 29, 10, 0),
          m_calendar.at(2026, 3, 30).addSecs(5) },
        { "the 25-hour day when clocks go back", m_calendar.at(2026, 10, 25, 1, 0),
          m_calendar.at(2026, 10, 26).addSecs(5) },
    };
    WidgetSnapshotBuilder builder { m_settings, m_timers };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        m_clock.set(c.now);
        // Starting the same builder again has to work out the midnight time anew from the moved
        // clock.
        builder.start(m_store.container());
        EXPECT_EQ(builder.nextMidnightRebuild(), c.rebuild);
    }
}
} // namespace
