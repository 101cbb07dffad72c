#include "widgets/widgettimeline.h"

#include "core/services/widget/widgetbridge.h"
#include "tests/support/fakeclock.h"
#include "tests/support/manualtimers.h"
#include "tests/support/printers.h"
#include "tests/widgets/widgetsfixture.h"
#include "widgets/snapshotsamples.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {
struct TimelineFolder {
    QTemporaryDir container;
    QString path = container.filePath(u"widget-snapshot.json"_s);
    FakeClock clock { QDateTime(QDate(2026, 12, 14), QTime(9, 0), Qt::UTC) };
    ManualTimers timers;
};
} // namespace

TEST(WidgetTimelineTest, PicksUpEachAtomicRewriteOfTheSnapshotFile)
{
    // Given the widgets showing the empty snapshot, as the application has not written yet
    TimelineFolder folder;
    WidgetTimeline timeline(folder.path, folder.timers);
    EXPECT_EQ(timeline.entry().snapshot, SnapshotSamples::empty());
    QSignalSpy changed(&timeline, &WidgetTimeline::entryChanged);

    // When the application writes its snapshot, and later replaces it again
    const WidgetSnapshot first = WidgetsFixture::busyDay(folder.clock.now());
    WidgetBridge::write(first, folder.path);
    ASSERT_TRUE(changed.wait(5000));
    EXPECT_EQ(timeline.entry().snapshot, first);

    // Then each replacement is read, not only the first (the watch on the replaced file ends)
    WidgetSnapshot second = first;
    second.todayCount = 9;
    second.todayTasks.removeLast();
    WidgetBridge::write(second, folder.path);
    ASSERT_TRUE(QTest::qWaitFor([&] { return timeline.entry().snapshot == second; }, 5000));

    // And a file that goes away shows the empty snapshot again
    ASSERT_TRUE(QFile::remove(folder.path));
    ASSERT_TRUE(QTest::qWaitFor([&] { return timeline.entry().snapshot == SnapshotSamples::empty(); }, 5000));
}

TEST(WidgetTimelineTest, OtherFilesOfTheContainerDoNotReloadTheWidgets)
{
    TimelineFolder folder;
    WidgetBridge::write(WidgetsFixture::busyDay(folder.clock.now()), folder.path);
    WidgetTimeline timeline(folder.path, folder.timers);
    QSignalSpy changed(&timeline, &WidgetTimeline::entryChanged);

    // The store's journal comes and goes beside the snapshot; then the snapshot is written.
    QFile journal(folder.container.filePath(u"default.store-wal"_s));
    ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
    journal.close();
    WidgetSnapshot later = WidgetsFixture::busyDay(folder.clock.now());
    later.todayCount = 1;
    WidgetBridge::write(later, folder.path);
    ASSERT_TRUE(QTest::qWaitFor([&] { return timeline.entry().snapshot == later; }, 5000));

    // The journal's own change was ordered before the write, and caused no read of its own.
    EXPECT_EQ(changed.size(), 1);
}

// Two writes of one size within the file system's clock tick carry the same time: the second is
// read all the same.
TEST(WidgetTimelineTest, ASnapshotOfTheSameSizeAndTimeIsReadToo)
{
    TimelineFolder folder;
    WidgetBridge::write(WidgetsFixture::busyDay(folder.clock.now()), folder.path);
    const QFileInfo first(folder.path);
    const QDateTime written = first.lastModified();
    const qint64 size = first.size();
    const auto stamp = [&folder, &written] {
        QFile file(folder.path);
        return file.open(QIODevice::ReadWrite) && file.setFileTime(written, QFileDevice::FileModificationTime);
    };
    ASSERT_TRUE(stamp());
    WidgetTimeline timeline(folder.path, folder.timers);

    WidgetSnapshot later = WidgetsFixture::busyDay(folder.clock.now());
    later.todayCount = 1;
    WidgetBridge::write(later, folder.path);
    ASSERT_TRUE(stamp());
    ASSERT_EQ(QFileInfo(folder.path).size(), size);

    EXPECT_TRUE(QTest::qWaitFor([&] { return timeline.entry().snapshot == later; }, 5000));
}

TEST(WidgetTimelineTest, ReadsAgainAQuarterHourAfterEachRead)
{
    TimelineFolder folder;
    WidgetTimeline timeline(folder.path, folder.timers);
    const QDateTime firstRead = folder.clock.now();
    EXPECT_EQ(timeline.reloadAfter(), firstRead.addSecs(15 * 60));

    // Nothing touches the file: the timeline reads again once its reload time has passed, not before.
    folder.clock.advance(15 * 60 - 1);
    folder.timers.advance(15min - 1s);
    EXPECT_EQ(timeline.entry().date, firstRead);
    folder.clock.advance(1);
    folder.timers.advance(1s);
    EXPECT_EQ(timeline.entry().date, firstRead.addSecs(15 * 60));
    EXPECT_EQ(timeline.reloadAfter(), firstRead.addSecs(30 * 60));
}
