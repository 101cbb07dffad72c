/*
 * Checks that a failing disk doesn't damage files already written. Each entry in a table of
 * writers first makes a good file, then tries a newer version while a fault is active, and the
 * folder must hold exactly the same bytes afterwards. The main test runs each writer against each
 * fault. A last test follows preferences past the fault, to see that values kept in memory reach
 * the file later and that content the reader doesn't know is set aside.
 */
#include "app/detail/attachmenttokens.h"
#include "core/services/sync/democloudstore.h"
#include "core/services/widget/widgetbridge.h"
#include "core/services/widget/widgetsnapshot.h"
#include "platform/calendar.h"
#include "platform/calendarstore/localcalendarstore.h"
#include "platform/jsonfileuserdefaults.h"
#include "platform/notifications/pendingnotificationfile.h"
#include "tests/support/calendarfixtures.h"
#include "tests/support/fakeclock.h"
#include "tests/support/faultydisk.h"
#include "tests/support/manualtimers.h"
#include "tests/support/printers.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// Every file in the folder, hidden ones included, with its bytes.
QMap<QString, QByteArray> folderContents(const QString &folder)
{
    QMap<QString, QByteArray> contents;
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden)) {
        QFile file(dir.filePath(name));
        // A file that can't be opened stays in the map with a marker, so it still shows as a
        // difference from its earlier contents.
        contents.insert(name, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)"));
    }
    return contents;
}

// Returns nothing because ASSERT macros need a void function. A failure leaves only this helper
// and the caller runs on.
void writeRaw(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

PendingNotification pendingNotification(const QString &identifier)
{
    NotificationRequest request { identifier, u"Pay rent"_s, u"Due today"_s };
    request.fireDate = QDateTime(QDate(2026, 3, 5), QTime(9, 0), QTimeZone::utc());
    return { request, *request.fireDate };
}

WidgetSnapshot widgetSnapshot(qint64 todayCount)
{
    WidgetSnapshot snapshot;
    snapshot.generatedAt = QDateTime(QDate(2026, 3, 5), QTime(9, 0), QTimeZone::utc());
    // The count is the only thing that differs between two snapshots, and it's enough to make a
    // newer write change the bytes.
    snapshot.todayCount = todayCount;
    return snapshot;
}

// One kind of file the application writes: how its first version is made, and how a newer one
// is attempted.
struct Writer {
    // The second function runs with the fault active, so where the writer reports a result, the
    // entry expects failure. Where it reports nothing, only the comparison of the folder can tell.
    const char *name;
    std::function<void(const QString &folder)> writeFirst;
    std::function<void(const QString &folder)> writeNewer;
};

const Writer writers[] = {
    { "preferences",
      [](const QString &folder) {
          // Declared before the preferences that refer to them, so the timers are destroyed last.
          ManualTimers timers;
          JsonFileUserDefaults defaults(QDir(folder).filePath(u"preferences.json"_s), timers);
          for (int i = 1; i <= 5; ++i)
              defaults.setValue(u"key%1"_s.arg(i), qint64(i));
      },
      [](const QString &folder) {
          ManualTimers timers;
          JsonFileUserDefaults defaults(QDir(folder).filePath(u"preferences.json"_s), timers);
          defaults.setValue(u"theme"_s, u"dark"_s);
      } },
    { "preferences with a key this version can't read",
      [](const QString &folder) {
          // The value of "b" has a kind the reader doesn't know. Changing another key must not
          // cost the file that value when the write fails.
          writeRaw(QDir(folder).filePath(u"preferences.json"_s), R"({"a": {"int": "1"}, "b": {"future": 2}})");
      },
      [](const QString &folder) {
          ManualTimers timers;
          JsonFileUserDefaults defaults(QDir(folder).filePath(u"preferences.json"_s), timers);
          defaults.setValue(u"theme"_s, u"dark"_s);
      } },
    { "pending notifications",
      [](const QString &folder) {
          ASSERT_TRUE(PendingNotificationFile::write(QDir(folder).filePath(u"notifications.json"_s),
                                                     { pendingNotification(u"one"_s) }, QTimeZone::utc()));
      },
      [](const QString &folder) {
          EXPECT_FALSE(PendingNotificationFile::write(QDir(folder).filePath(u"notifications.json"_s),
                                                      { pendingNotification(u"one"_s), pendingNotification(u"two"_s) },
                                                      QTimeZone::utc()));
      } },
    { "pending notifications this version can't read",
      [](const QString &folder) { writeRaw(QDir(folder).filePath(u"notifications.json"_s), R"({"version": 99})"); },
      [](const QString &folder) {
          // This entry only reads: an unknown version has to be reported as an error, and the file
          // must stay as it is with nothing added beside it.
          EXPECT_FALSE(PendingNotificationFile::read(QDir(folder).filePath(u"notifications.json"_s)).error.isEmpty());
      } },
    { "widget snapshot",
      [](const QString &folder) {
          WidgetBridge::write(widgetSnapshot(1), QDir(folder).filePath(u"widget-snapshot.json"_s));
      },
      [](const QString &folder) {
          WidgetBridge::write(widgetSnapshot(2), QDir(folder).filePath(u"widget-snapshot.json"_s));
      } },
    { "calendar event file",
      [](const QString &folder) {
          const CalendarFixtures fixtures;
          writeRaw(QDir(folder).filePath(u"weekly.ics"_s),
                   CalendarFixtures::contentsOf(fixtures.copy(u"weekly-series.ics"_s)));
      },
      [](const QString &folder) {
          const QString file = QDir(folder).filePath(u"weekly.ics"_s);
          const Calendar berlin(QTimeZone("Europe/Berlin"));
          LocalCalendarStore store;
          const LocalCalendarRead read = store.occurrences({ file }, berlin.startOfDay(QDate(2026, 3, 1)),
                                                           berlin.startOfDay(QDate(2026, 4, 30)), berlin);
          // Stops here if the fixture couldn't be read or gave no occurrence, as first() on an
          // empty list is undefined.
          ASSERT_TRUE(read.unreadFiles.isEmpty() && !read.occurrences.isEmpty());
          const LocalOccurrence first = read.occurrences.first();
          // Moves the first occurrence one hour later and makes it one hour long, so the write
          // would really change the file.
          const QDateTime start = first.start.addSecs(3600);
          const CalendarStatus written = store.write(
              { file, first.eventID, first.occurrenceStart, u"Moved"_s, start, start.addSecs(3600) }, start, berlin);
          EXPECT_FALSE(written.isOk());
          // The message has to begin with the path of the file that failed; the cause after it
          // differs with the fault.
          EXPECT_TRUE(written.error().startsWith(file + u" could not be written: "_s)) << written.error().toStdString();
      } },
    { "demo cloud",
      [](const QString &folder) {
          ASSERT_TRUE(DemoCloudStore(folder).signUp(u"ann@example.com"_s, u"secret"_s, u"Ann"_s).isOk());
      },
      [](const QString &folder) {
          // A second account would have to be added to the store that already holds the first, so
          // this sign-up must report failure and leave Ann's data alone.
          EXPECT_FALSE(DemoCloudStore(folder).signUp(u"bob@example.com"_s, u"secret"_s, u"Bob"_s).isOk());
      } },
    { "damaged attachment key",
      [](const QString &folder) { writeRaw(QDir(folder).filePath(u"attachments.key"_s), "damaged"); },
      [](const QString &folder) { (void)AttachmentTokens::forKeyFile(QDir(folder).filePath(u"attachments.key"_s)); } },
};

TEST(FullDiskTest, EveryFileWrittenKeepsWhatItHeldWhenTheDiskIsFullOrFails)
{
    const FakeClock clock(QDateTime(QDate(2026, 3, 5), QTime(9, 0), QTimeZone::utc()));
    for (const Writer &writer : writers) {
        for (const FaultyDisk::Fault fault : FaultyDisk::everyFault()) {
            SCOPED_TRACE(writer.name);
            SCOPED_TRACE(FaultyDisk::nameOf(fault));
            // A new folder for each pair of writer and fault, so nothing left by one pair can hide
            // or cause a difference in the next.
            QTemporaryDir folder;
            writer.writeFirst(folder.path());
            const QMap<QString, QByteArray> before = folderContents(folder.path());
            // A failed assertion inside a writer doesn't stop this test. Without this check, two
            // empty folders would compare equal and pass.
            ASSERT_FALSE(before.isEmpty());

            {
                // The fault lasts as long as this object. The inner block ends it before the
                // folder is read again and before the temporary folder is removed.
                const FaultyDisk disk(fault, 8);
                writer.writeNewer(folder.path());
            }

            // The map holds names as well as bytes and includes hidden files, so a leftover
            // temporary file fails the test too.
            EXPECT_EQ(folderContents(folder.path()), before)
                << "no file is emptied, cut short or left half-written beside it";
        }
    }
}

TEST(FullDiskTest, PreferencesKeptInMemoryAreWrittenOnceTheDiskHasRoomAgain)
{
    const FakeClock clock(QDateTime(QDate(2026, 3, 5), QTime(9, 0), QTimeZone::utc()));
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(u"preferences.json"_s);
    writeRaw(path, R"({"a": {"int": "1"}, "b": {"future": 2}})");
    ManualTimers timers;
    JsonFileUserDefaults defaults(path, timers);
    {
        // The new theme can't reach the file here, but the preferences object outlives the fault
        // and still holds the value.
        const FaultyDisk disk(FaultyDisk::Fault::WritesLost);
        defaults.setValue(u"theme"_s, u"dark"_s);
    }

    // The first change after the fault has to write the theme along with the sound, as no timer is
    // fired and the object is still alive when the file is read.
    defaults.setValue(u"sound"_s, true);

    // Read through a second object, so the keys come from the file and not from memory. "b" isn't
    // among them, as its value can't be read.
    EXPECT_EQ(JsonFileUserDefaults(path, timers).keys(), (QStringList { u"a"_s, u"sound"_s, u"theme"_s }));
    const QStringList copies = QDir(folder.path()).entryList({ u"preferences.unreadable-*.json"_s });
    // Exactly one copy: the attempt that failed must not leave another beside the one made by the
    // successful write.
    ASSERT_EQ(copies.size(), 1);
    QFile copy(QDir(folder.path()).filePath(copies.first()));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    // The copy holds the original bytes, "b" included, so the unknown value isn't lost when the
    // main file is rewritten.
    EXPECT_EQ(copy.readAll(), R"({"a": {"int": "1"}, "b": {"future": 2}})");
}
} // namespace
