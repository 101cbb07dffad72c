/*
 * Exercises the calendar integrations page through its controller: the account cards, the calendar
 * rows in them, sync modes, folder sources and the lines about files not read in full. The fixture
 * tests call appear(), wait until no sync runs, then act, and judge the outcome mainly by the
 * roles of the accounts model. cards() and calendarsOf() collect the rows anew at each call, so a
 * row taken earlier is a snapshot and must be fetched again after a change. Syncs read on the
 * thread pool, so the fixture also waits for them after each test.
 */
#include "app/integrations/integrationscontroller.h"

#include "app/integrations/externalcalendarrow.h"
#include "app/menuchoice.h"
#include "core/models/calendaraccount.h"
#include "core/models/externalevent.h"
#include "core/services/calendar/applecalendarprovider.h"
#include "core/services/calendar/calendarsyncservice.h"
#include "platform/textbounds.h"
#include "tests/support/printers.h"
#include "tests/support/servicesfixture.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <algorithm>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// Now is Wednesday, 11 March 2026, 10:00 in Berlin.
class IntegrationsControllerTest : public ServicesFixture {
protected:
    // Each row's roles by name.
    [[nodiscard]] QList<QVariantMap> cards()
    {
        // Pending store changes are published first, so that the rows read below reflect what the
        // test has just done.
        context().publishChanges();
        const LiveQueryModel &model = *m_controller.accounts();
        // Keying the values by role name lets the tests use the names that QML binds to instead of
        // role numbers.
        const QHash<int, QByteArray> roles = model.roleNames();
        QList<QVariantMap> maps;
        for (int row = 0; row < model.rowCount(); ++row) {
            QVariantMap map;
            for (auto role = roles.cbegin(); role != roles.cend(); ++role)
                map.insert(QString::fromUtf8(role.value()), model.index(row).data(role.key()));
            maps.append(map);
        }
        return maps;
    }
    // The calendar rows of the account at that row.
    [[nodiscard]] QList<ExternalCalendarRow> calendarsOf(int row)
    {
        // The row must exist, since at() takes no index past the last card. The result may be
        // empty, which is why callers check it before taking the first entry.
        QList<ExternalCalendarRow> rows;
        for (const QVariant &calendar : cards().at(row)[u"calendars"_s].toList())
            rows.append(qvariant_cast<ExternalCalendarRow>(calendar));
        return rows;
    }
    // A series expanded to its bound of occurrences takes seconds on a busy machine.
    void waitForSyncs()
    {
        // The macro keeps processing events while it polls, so finished reads can be delivered,
        // and it goes on as soon as the condition holds. Both parts are needed: one covers syncs
        // of single accounts, the other a pass over all accounts.
        QTRY_VERIFY_WITH_TIMEOUT(m_sync.syncingAccountIDs().isEmpty() && !m_sync.isSyncingAll(), 60000);
    }
    // A pass that a test started reads the provider on the thread pool until it ends.
    void TearDown() override { waitForSyncs(); }

    // Each member is handed to ones declared after it, so this order must stay. On destruction the
    // tester goes first, then the controller, the sync service and the provider.
    AppleCalendarProvider m_provider;
    CalendarSyncService m_sync { m_provider };
    IntegrationsController m_controller { context(), m_sync, m_provider, m_settings, m_defaults };
    // Checks the model's consistency as it changes in every test of this fixture; in Fatal mode a
    // breach, such as rows that do not match the announced signals, ends the run through qFatal().
    QAbstractItemModelTester m_tester { m_controller.accounts(),
                                        QAbstractItemModelTester::FailureReportingMode::Fatal };
};
} // namespace

TEST(IntegrationsLastSyncTest, AnEarlierDayShowsItsDate)
{
    // lastSyncText() receives only the time of the sync, so what counts as today has to come from
    // the clock fixed here.
    ZonedCalendar berlin("Europe/Berlin");
    FakeClock clock(berlin.at(2026, 3, 11, 10, 0));
    struct Case {
        std::optional<QDateTime> lastSync;
        QString text;
    };
    // The further back the sync, the more of the date shows: the time alone for today, day and
    // month within this year, and the year as well for 31 December 2025 seen from March 2026.
    const Case cases[] = {
        { std::nullopt, u"Not synced yet"_s },
        { berlin.at(2026, 3, 11, 9, 5), u"Last synced 9:05 AM"_s },
        { berlin.at(2026, 3, 10, 9, 5), u"Last synced 10 Mar, 9:05 AM"_s },
        { berlin.at(2025, 12, 31, 23, 0), u"Last synced 31 Dec 2025, 11:00 PM"_s },
    };
    for (const Case &c : cases)
        EXPECT_EQ(IntegrationsController::lastSyncText(c.lastSync), c.text);
}

TEST_F(IntegrationsControllerTest, FirstVisitSeedsAndListsTheSystemAccountOnSampleData)
{
    // On an empty store this call creates the accounts and leads to a first sync, hence the wait
    // before the cards are read.
    m_controller.appear();
    waitForSyncs();
    const QList<QVariantMap> shown = cards();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0][u"displayName"_s], u"System Calendar"_s);
    EXPECT_EQ(shown[0][u"modeText"_s], u"Sample data"_s);
    EXPECT_TRUE(shown[0][u"showsConnect"_s].toBool());
    EXPECT_EQ(shown[0][u"countText"_s], u"1 calendar"_s);
    EXPECT_TRUE(shown[0][u"statusText"_s].toString().startsWith(u"Last synced "_s));

    // An administrator sees the disabled sample accounts too.
    m_defaults.setValue(u"dev.isAdmin"_s, true);
    // Nothing but the setting has changed since the last reading, so the model itself must follow
    // it, going from one card to three.
    EXPECT_EQ(cards().size(), 3);
    EXPECT_TRUE(m_controller.footnote().endsWith(u"shown with sample data."_s));
}

// An edit, a toggle or a sync of one account announces that account's row, and nothing resets.
TEST_F(IntegrationsControllerTest, AChangeToOneAccountUpdatesItsRowAlone)
{
    m_controller.appear();
    waitForSyncs();
    m_defaults.setValue(u"dev.isAdmin"_s, true);
    const QList<QVariantMap> shown = cards();
    ASSERT_EQ(shown.size(), 3);
    // The spies start after cards() has published everything pending, so signals from the seeding
    // and the first sync are not counted.
    QSignalSpy changed(m_controller.accounts(), &QAbstractItemModel::dataChanged);
    QSignalSpy reset(m_controller.accounts(), &QAbstractItemModel::modelReset);
    // One step may send several signals, so each must begin and end at the expected row, and at
    // least one must have come. Clearing the spy afterwards lets the next step be judged by its
    // own signals.
    const auto onlyRow = [&changed](int row) {
        ASSERT_FALSE(changed.isEmpty());
        for (const QList<QVariant> &signal : std::as_const(changed)) {
            EXPECT_EQ(signal[0].toModelIndex().row(), row);
            EXPECT_EQ(signal[1].toModelIndex().row(), row);
        }
        changed.clear();
    };
    auto *google = qobject_cast<CalendarAccount *>(shown[1][u"object"_s].value<QObject *>());
    ASSERT_TRUE(google);

    m_controller.toggleExpanded(google);
    onlyRow(1);
    EXPECT_TRUE(cards().at(1)[u"expanded"_s].toBool());

    // The name is set on the stored object, past the controller, so the row can learn of it only
    // through the store's published changes.
    google->setDisplayName(u"Team"_s);
    context().publishChanges();
    onlyRow(1);
    EXPECT_EQ(cards().at(1)[u"displayName"_s], u"Team"_s);
    // The switch's help names the action it offers, so a disabled account reads "Enable", followed
    // by the new name.
    EXPECT_EQ(cards().at(1)[u"switchHelp"_s], u"Enable Team"_s);

    // The pass may end within the call, when its read is done at once.
    m_controller.syncNow(google);
    waitForSyncs();
    // The spy is read next, so anything the pass wrote to the store has to be published before
    // that.
    context().publishChanges();
    onlyRow(1);
    EXPECT_FALSE(cards().at(1)[u"isSyncing"_s].toBool());
    EXPECT_TRUE(reset.isEmpty());

    // Without the administrator's view a disabled account leaves by its own row.
    m_defaults.setValue(u"dev.isAdmin"_s, false);
    // Two of the three rows go, and since the spy has seen no reset, they must have been removed
    // as rows.
    EXPECT_EQ(cards().size(), 1);
    EXPECT_TRUE(reset.isEmpty());
}

TEST_F(IntegrationsControllerTest, TheModeBoxIndexesTheStoredSyncModes)
{
    m_controller.appear();
    waitForSyncs();
    const QList<ExternalCalendarRow> calendars = calendarsOf(0);
    ASSERT_FALSE(calendars.isEmpty());
    // The pointer to the stored calendar serves for all cases below, while the rows are values and
    // are read again each time.
    QObject *calendar = calendars.first().object;
    // The system's calendars write back, so their box offers two-way too.
    QStringList labels;
    // Labels and stored values are collected from the same choices, so equal positions belong
    // together: index 1 is "One-way" and stores "oneWay".
    QStringList modes;
    for (const QVariant &choice : calendars.first().syncModeChoices) {
        labels.append(choice.value<MenuChoice>().label);
        modes.append(choice.value<MenuChoice>().value.toString());
    }
    EXPECT_EQ(labels, (QStringList { u"Off"_s, u"One-way"_s, u"Two-way"_s }));
    EXPECT_EQ(modes, (QStringList { u"off"_s, u"oneWay"_s, u"twoWay"_s }));
    // An index outside the box changes nothing.
    struct Case {
        int index;
        QString stored;
        int shownIndex;
    };
    // The cases build on each other, as all act on one calendar. The third stores "oneWay", and
    // the indexes 3 and -1 must then leave exactly that value, so changing the order breaks the
    // expectations.
    const Case cases[] = {
        { 0, u"off"_s, 0 }, { 2, u"twoWay"_s, 2 }, { 1, u"oneWay"_s, 1 }, { 3, u"oneWay"_s, 1 }, { -1, u"oneWay"_s, 1 }
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.index);
        m_controller.setCalendarSyncMode(calendar, c.index);
        EXPECT_EQ(calendar->property("syncMode").toString(), c.stored);
        ASSERT_FALSE(calendarsOf(0).isEmpty());
        EXPECT_EQ(calendarsOf(0).constFirst().syncModeIndex, c.shownIndex);
    }
}

TEST_F(IntegrationsControllerTest, ChoosingAFolderConnectsTheCalendarsOnThisComputer)
{
    m_controller.appear();
    waitForSyncs();
    m_controller.addSource(QUrl::fromLocalFile(QStringLiteral(QUORVALE_CALENDAR_FIXTURES)));
    waitForSyncs();

    // The source goes in as a file URL and is expected in the settings as a plain local path.
    EXPECT_EQ(m_defaults.value(u"cal.localSources"_s).value_or(QVariant()).toStringList(),
              QStringList { QStringLiteral(QUORVALE_CALENDAR_FIXTURES) });
    ASSERT_FALSE(cards().isEmpty());
    const QVariantMap card = cards().constFirst();
    EXPECT_EQ(card[u"modeText"_s], u"Connected"_s);
    EXPECT_FALSE(card[u"showsConnect"_s].toBool());
    // The fixture folder holds damaged files: the import leaves them out and reads the rest,
    // and the calendar (the sample one gone) says how many it could not read.
    EXPECT_FALSE(card[u"hasError"_s].toBool());
    EXPECT_TRUE(card[u"statusText"_s].toString().startsWith(u"Last synced "_s));
    const QList<ExternalCalendarRow> calendars = calendarsOf(0);
    ASSERT_EQ(calendars.size(), 1);
    ExternalCalendarRow calendar = calendars[0];
    EXPECT_EQ(calendar.name, u"calendars"_s);
    const QVariantList files = calendar.problemFiles;
    // The number comes from the list itself, so a new damaged fixture does not break the test. The
    // exact text does require that no fixture file has its repeats cut or its texts shortened,
    // since those cases word the line differently.
    EXPECT_EQ(calendar.problemText, u"%1 files could not be read"_s.arg(files.size()));
    QStringList names;
    for (const QVariant &entry : files) {
        const auto file = qvariant_cast<CalendarProblemFile>(entry);
        names.append(file.name);
        // Every error text has to name its own file, so that it can be understood apart from the
        // list.
        EXPECT_TRUE(file.error.contains(names.last())) << names.last().toStdString();
    }
    // Only these four are required by name; other damaged files may be in the folder as well.
    for (const QString &damaged : { u"broken.ics"_s, u"empty.ics"_s, u"no-start.ics"_s, u"no-uid.ics"_s })
        EXPECT_TRUE(names.contains(damaged)) << damaged.toStdString();

    // The names show on request.
    EXPECT_FALSE(calendar.showsProblemFiles);
    m_controller.toggleProblemFiles(calendar.object);
    ASSERT_FALSE(calendarsOf(0).isEmpty());
    // The row in hand still holds the state from before the toggle, so it is fetched again.
    calendar = calendarsOf(0).constFirst();
    EXPECT_TRUE(calendar.showsProblemFiles);
    EXPECT_EQ(calendar.problemToolTip, u"Hide the files"_s);
}

TEST_F(IntegrationsControllerTest, OneFileLeftOutReadsInTheSingular)
{
    // The folder is deleted as the test body ends, before TearDown() runs, so the syncs reading it
    // must be over by then; the waits below see to that.
    const QTemporaryDir folder;
    const QString team = folder.filePath(u"team"_s);
    QDir().mkpath(team);
    // One file can be read and the other has no UID, so exactly one is left out and the singular
    // applies.
    for (const QString &file : { u"floating.ics"_s, u"no-uid.ics"_s })
        QFile::copy(QStringLiteral(QUORVALE_CALENDAR_FIXTURES) + u'/' + file, team + u'/' + file);
    m_controller.appear();
    waitForSyncs();
    m_controller.addSource(QUrl::fromLocalFile(team));
    waitForSyncs();
    ASSERT_FALSE(calendarsOf(0).isEmpty());
    const ExternalCalendarRow calendar = calendarsOf(0).constFirst();
    EXPECT_EQ(calendar.problemText, u"1 file could not be read"_s);
    EXPECT_EQ(calendar.problemFiles.size(), 1);
    EXPECT_EQ(calendar.problemToolTip, u"Show the files"_s);
}

TEST_F(IntegrationsControllerTest, ACalendarWithMoreRepeatsThanOneReadTakesSaysSo)
{
    const QTemporaryDir folder;
    const QString team = folder.filePath(u"team"_s);
    QDir().mkpath(team);
    // This file is left out altogether while the next one is read but cut, so both kinds of
    // message must share one line.
    QFile::copy(QStringLiteral(QUORVALE_CALENDAR_FIXTURES) + u"/no-uid.ics"_s, team + u"/no-uid.ics"_s);
    // A series ticking every second holds more occurrences in the window than one read keeps.
    QFile ticks(team + u"/ticks.ics"_s);
    ASSERT_TRUE(ticks.open(QIODevice::WriteOnly));
    // The rule has neither COUNT nor UNTIL and never ends: one day alone gives 86,400 occurrences.
    // Lines end in CRLF, as the iCalendar format asks.
    ticks.write("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Quorvale tests//EN\r\nBEGIN:VEVENT\r\nUID:tick\r\n"
                "DTSTAMP:20200101T000000Z\r\nDTSTART:20200101T000000Z\r\nRRULE:FREQ=SECONDLY\r\n"
                "SUMMARY:Tick\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    // Closing writes out the buffered text, so the sync finds the whole file.
    ticks.close();
    m_controller.appear();
    waitForSyncs();
    m_controller.addSource(QUrl::fromLocalFile(team));
    waitForSyncs();
    ASSERT_FALSE(calendarsOf(0).isEmpty());
    const ExternalCalendarRow calendar = calendarsOf(0).constFirst();
    // The file that was cut is named on the line and listed with the file left out.
    EXPECT_EQ(calendar.problemText,
              u"1 file could not be read · some repeating events are not all shown (ticks.ics)"_s);
    EXPECT_EQ(calendar.problemToolTip, u"Show the files"_s);
    const QVariantList files = calendar.problemFiles;
    // The list holds both files though the line counts only one as unread. Files left out come
    // first, so the cut one is at index 1.
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(qvariant_cast<CalendarProblemFile>(files[1]).name, u"ticks.ics"_s);
}

// A file whose texts are longer than their bounds is read with them cut, and named on the line.
TEST_F(IntegrationsControllerTest, AFileWithTextsPastTheirBoundsIsNamedOnTheLine)
{
    const QTemporaryDir folder;
    const QString team = folder.filePath(u"team"_s);
    QDir().mkpath(team);
    QFile daily(team + u"/long.ics"_s);
    ASSERT_TRUE(daily.open(QIODevice::WriteOnly));
    // The title is one character longer than the bound, the smallest excess that forces a cut. The
    // event repeats daily, yet its file must be listed just once.
    daily.write("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Quorvale tests//EN\r\nBEGIN:VEVENT\r\nUID:long\r\n"
                "DTSTAMP:20200101T000000Z\r\nDTSTART:20200101T090000Z\r\nRRULE:FREQ=DAILY\r\nSUMMARY:"
                + QByteArray(TextBounds::nameLength + 1, 'x') + "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    daily.close();
    m_controller.appear();
    waitForSyncs();
    m_controller.addSource(QUrl::fromLocalFile(team));
    waitForSyncs();

    ASSERT_FALSE(calendarsOf(0).isEmpty());
    const ExternalCalendarRow calendar = calendarsOf(0).constFirst();
    // The file was read, so the line speaks of shortened texts and counts no unread file.
    EXPECT_EQ(calendar.problemText, u"Some titles or notes are shown shortened (long.ics)"_s);
    const QVariantList files = calendar.problemFiles;
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(qvariant_cast<CalendarProblemFile>(files[0]).name, u"long.ics"_s);
    const QList<ExternalEvent *> events = context().fetch<ExternalEvent>().valueOr({});
    // The stored title is expected to be exactly the bound's length, with no ellipsis or other
    // mark added.
    const QString cut(TextBounds::nameLength, u'x');
    EXPECT_TRUE(std::any_of(events.cbegin(), events.cend(),
                            [&cut](const ExternalEvent *event) { return event->title() == cut; }));
}

// A calendar's row shows its colour and whether it shows on the calendar, and follows both.
TEST_F(IntegrationsControllerTest, ACalendarRowFollowsItsColourAndVisibility)
{
    m_controller.appear();
    waitForSyncs();
    ASSERT_FALSE(calendarsOf(0).isEmpty());
    QObject *calendar = calendarsOf(0).constFirst().object;
    struct Case {
        bool visible;
        QString colorHex;
        QString visibleHelp;
    };
    // The help text names what a click would do, so it is the opposite of the state: a hidden
    // calendar offers "Show on calendar". Having both cases checks the change in each direction.
    const Case cases[] = { { false, u"E03131"_s, u"Show on calendar"_s },
                           { true, u"4772FA"_s, u"Hide on calendar"_s } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.visible);
        m_controller.setCalendarVisible(calendar, c.visible);
        m_controller.setCalendarColor(calendar, c.colorHex);
        // The row is read only when no sync is running, so a pass that put back other values would
        // be noticed.
        waitForSyncs();
        ASSERT_FALSE(calendarsOf(0).isEmpty());
        const ExternalCalendarRow row = calendarsOf(0).constFirst();
        // The row must still stand for the same stored object: the changes may not replace the
        // calendar by a new one.
        EXPECT_EQ(row.object, calendar);
        EXPECT_EQ(row.isVisible, c.visible);
        EXPECT_EQ(row.visibleHelp, c.visibleHelp);
        EXPECT_EQ(row.color, QColor(u"#"_s + c.colorHex));
    }
}
