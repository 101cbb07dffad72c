/*
 * Checks how the widgets' snapshot file turns into what they show. The first tests write a file
 * into a temporary folder, fix the time with a fake clock and read the file back through the
 * timeline, the single snapshot and the placeholder. A file that cannot be read in full gives the
 * whole empty snapshot, not the parts that did parse. The last two tests pin the empty snapshot
 * and the sample week themselves.
 */
#include "widgets/snapshotprovider.h"

#include "tests/support/fakeclock.h"
#include "tests/support/printers.h"
#include "tests/support/zonedcalendar.h"
#include "tests/widgets/widgetsfixture.h"
#include "widgets/snapshotsamples.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// Goes through the serialised bytes, so a case can alter one key and keep the others just as
// toJson() wrote them.
QJsonObject snapshotObjectOf(const WidgetSnapshot &snapshot)
{
    return QJsonDocument::fromJson(snapshot.toJson()).object();
}

QByteArray bytesOf(const QJsonObject &object)
{
    return QJsonDocument(object).toJson();
}

// Gives false for a failed open and for a short write alike. The file closes on return, which
// flushes it, so the bytes are there before the provider reads them.
bool writeSnapshotFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
} // namespace

TEST(SnapshotProviderTest, TheTimelineHoldsOneEntryOfTheFileAndReloadsAQuarterHourLater)
{
    // Given a snapshot file in each of the states the application or the disk can leave it in
    const ZonedCalendar berlin("Europe/Berlin");
    const QDateTime morning = berlin.at(2026, 12, 14, 10, 52);
    // A quarter of an hour on from 23:52 is 00:07 on the 15th, so this case carries the reload
    // time over a date change.
    const QDateTime lateEvening = berlin.at(2026, 12, 14, 23, 52);
    // Two minutes older than the clock, which lets the entry's date be told apart from the time
    // the snapshot was made.
    const WidgetSnapshot today = WidgetsFixture::busyDay(morning.addSecs(-120));
    WidgetSnapshot stale = WidgetsFixture::busyDay(morning.addDays(-2));
    WidgetSnapshot emptyData;
    emptyData.generatedAt = morning.addSecs(-60).toUTC();
    emptyData.accentHex = u"E03131"_s;
    QJsonObject withExtraKey = snapshotObjectOf(today);
    withExtraKey.insert(u"widgetKind"_s, u"QuorvaleToday"_s);
    QJsonObject fractional = snapshotObjectOf(today);
    // 10:52 in Berlin is 09:52 UTC in December, so this is the moment passed to busyDay() plus
    // half a second. Only the form of the date makes the document unreadable.
    fractional.insert(u"generatedAt"_s, u"2026-12-14T09:50:00.500Z"_s);
    QJsonObject countAsText = snapshotObjectOf(today);
    // The type is wrong for one field, yet the case expects the empty snapshot rather than today's
    // with a zero count.
    countAsText.insert(u"todayCount"_s, u"6"_s);
    QJsonObject withoutTime = snapshotObjectOf(today);
    // toArray() and toObject() return copies, so the changed task has to be put back into the
    // array and the array back into the document.
    QJsonArray tasks = withoutTime.value(u"todayTasks"_s).toArray();
    ASSERT_FALSE(tasks.isEmpty());
    QJsonObject firstTask = tasks.at(0).toObject();
    firstTask.remove(u"timeLabel"_s);
    tasks.replace(0, firstTask);
    withoutTime.insert(u"todayTasks"_s, tasks);
    WidgetSnapshot todayWithoutTime = today;
    todayWithoutTime.todayTasks[0].timeLabel.reset();

    const struct {
        const char *name;
        QDateTime now;
        std::optional<QByteArray> file; // none: no file
        // When false, the file is still written but its path is withheld, so the result can't come
        // from the file.
        bool hasContainer;
        WidgetSnapshot shown;
    } cases[] = {
        { "today's snapshot in the morning", morning, today.toJson(), true, today },
        { "just before midnight, reloading on the next day", lateEvening, today.toJson(), true, today },
        { "a snapshot two days old is shown as written", morning, stale.toJson(), true, stale },
        { "a snapshot without tasks, days or habits keeps its accent", morning, emptyData.toJson(), true, emptyData },
        { "an unknown key is ignored", morning, bytesOf(withExtraKey), true, today },
        { "a task without a time label", morning, bytesOf(withoutTime), true, todayWithoutTime },
        { "no file", morning, std::nullopt, true, SnapshotSamples::empty() },
        { "no container", morning, today.toJson(), false, SnapshotSamples::empty() },
        { "a half-written document", morning, today.toJson().left(80), true, SnapshotSamples::empty() },
        { "a date with fractions of a second", morning, bytesOf(fractional), true, SnapshotSamples::empty() },
        { "a count written as text", morning, bytesOf(countAsText), true, SnapshotSamples::empty() },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder for each case keeps the file of an earlier one from standing in for "no
        // file".
        QTemporaryDir container;
        const QString path = container.filePath(u"widget-snapshot.json"_s);
        if (c.file) {
            ASSERT_TRUE(writeSnapshotFile(path, *c.file));
        }
        // timeline() is given no time, so the dates expected below come from this clock. It has to
        // exist before the call.
        const FakeClock clock(c.now);

        // When the widgets ask for their timeline
        const SnapshotTimeline timeline = SnapshotProvider::timeline(c.hasContainer ? path : QString());

        // Then it holds one entry dated now with what the file says, and reloads 15 minutes on
        ASSERT_EQ(timeline.entries.size(), 1);
        EXPECT_EQ(timeline.entries.first().date, c.now);
        EXPECT_EQ(timeline.entries.first().snapshot, c.shown);
        EXPECT_EQ(timeline.reloadAfter, c.now.addSecs(15 * 60));
    }
}

TEST(SnapshotProviderTest, PreviewsShowTheSampleWhileTheTimelineStillReadsTheFile)
{
    const ZonedCalendar berlin("Europe/Berlin");
    const FakeClock clock(berlin.at(2026, 12, 14, 10, 52));
    QTemporaryDir container;
    const QString path = container.filePath(u"widget-snapshot.json"_s);
    const WidgetSnapshot written = WidgetsFixture::busyDay(clock.now());
    ASSERT_TRUE(writeSnapshotFile(path, written.toJson()));

    // The accent tells three sources apart: the sample's differs from the green of the empty
    // snapshot, and the next line compares the file's content in full. The first argument chooses
    // the sample over the file.
    EXPECT_EQ(SnapshotProvider::snapshot(true, path, berlin.calendar()).snapshot.accentHex, u"2F9E63"_s);
    EXPECT_EQ(SnapshotProvider::snapshot(false, path, berlin.calendar()).snapshot, written);
    ASSERT_FALSE(SnapshotProvider::timeline(path).entries.isEmpty());
    EXPECT_EQ(SnapshotProvider::timeline(path).entries.first().snapshot, written);
    const SnapshotEntry placeholder = SnapshotProvider::placeholder(berlin.calendar());
    EXPECT_EQ(placeholder.date, clock.now());
    EXPECT_EQ(placeholder.snapshot.todayTasks.size(), 5);
}

TEST(SnapshotSamplesTest, TheEmptySnapshotShowsNothingInTheDefaultGreen)
{
    const WidgetSnapshot &empty = SnapshotSamples::empty();
    EXPECT_EQ(empty.accentHex, u"30B464"_s);
    EXPECT_TRUE(empty.todayTasks.isEmpty() && empty.upcomingDays.isEmpty() && empty.habits.isEmpty());
    EXPECT_EQ(empty.overdueCount + empty.todayCount + empty.completedTodayCount, 0);
    EXPECT_EQ(empty.focus, WidgetSnapshot::Focus({ 0, 0, 0, 0, 0 }));
    // Dated before 1970, so a snapshot made at any present-day time is newer than it.
    EXPECT_LT(empty.generatedAt, QDateTime(QDate(1970, 1, 1), QTime(0, 0), Qt::UTC));
}

TEST(SnapshotSamplesTest, TheSampleWeekStartsTodayAndDrawsItsItemsFromTheRing)
{
    const ZonedCalendar berlin("Europe/Berlin");
    // Half past midnight in Berlin is still 23:30 on the 13th in UTC. Day ids that start at the
    // 14th show that the sample counts days on the calendar's clock.
    const QDateTime now = berlin.at(2026, 12, 14, 0, 30);
    const WidgetSnapshot sample = SnapshotSamples::sample(now, berlin.calendar());

    // The ring of templates, by their first day's titles: today holds templates 0, 1 and 2.
    ASSERT_FALSE(sample.upcomingDays.isEmpty());
    const QList<WidgetSnapshot::Task> ring = sample.upcomingDays.at(0).items;
    ASSERT_EQ(ring.size(), 3);
    // Sample times are written on the calendar's clock, as the application writes real ones.
    const ZonedCalendar german("Europe/Berlin", 2, QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(SnapshotSamples::sample(now, german.calendar()).upcomingDays.at(0).items.at(0).timeLabel, u"09:00"_s);
    EXPECT_EQ(sample.todayTasks.at(1).timeLabel, std::nullopt);
    // One row per day from today. Template 0 comes back on days 4 and 5, template 1 on day 1,
    // template 2 on days 1 and 2. "Grocery run" is spelled out because it is not among today's
    // three.
    const QStringList expectedDays[] = {
        { ring[0].title, ring[1].title, ring[2].title },
        { ring[1].title, ring[2].title },
        { ring[2].title },
        {},
        { u"Grocery run"_s, ring[0].title },
        { ring[0].title },
        {},
    };
    ASSERT_EQ(sample.upcomingDays.size(), 7);
    for (int offset = 0; offset < 7; ++offset) {
        SCOPED_TRACE(offset);
        const WidgetSnapshot::Day &day = sample.upcomingDays.at(offset);
        QStringList titles;
        for (const WidgetSnapshot::Task &item : day.items) {
            titles.append(item.title);
            EXPECT_FALSE(item.isOverdue);
        }
        EXPECT_EQ(titles, expectedDays[offset]);
        EXPECT_EQ(day.id, QDate(2026, 12, 14 + offset).toString(Qt::ISODate));
    }
    EXPECT_EQ(sample.upcomingDays.at(0).label, u"Today"_s);
    EXPECT_EQ(sample.upcomingDays.at(1).label, u"Tomorrow"_s);
    EXPECT_EQ(sample.upcomingDays.at(2).label, u"Wed 16 Dec"_s);
    // Every record has an id of its own.
    ASSERT_FALSE(sample.upcomingDays.at(1).items.isEmpty());
    // Both items come from template 1 and share its title, so an id made from the template alone
    // would fail here.
    EXPECT_NE(sample.upcomingDays.at(1).items.at(0).id, ring[1].id);
    EXPECT_EQ(sample.habits.size(), 4);
    EXPECT_EQ(sample.todayTasks.at(1).isOverdue, true);
}
