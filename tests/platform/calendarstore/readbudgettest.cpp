#include "platform/calendar.h"
#include "platform/calendarstore/expansionbudget.h"
#include "platform/calendarstore/icalendarfile.h"
#include "platform/calendarstore/localcalendarstore.h"
#include "tests/support/calendarfixtures.h"
#include "tests/support/printers.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
QDateTime inMarch(int day, int hour = 0)
{
    return QDateTime(QDate(2026, 3, day), QTime(hour, 0), Qt::UTC);
}

// 30 events that repeat every second since 1995: far more occurrences than one read keeps.
QByteArray hostileTicks(const QByteArray &uidPrefix)
{
    QByteArray data = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Quorvale tests//EN\r\n";
    for (int i = 0; i < 30; ++i)
        data += "BEGIN:VEVENT\r\nUID:" + uidPrefix + QByteArray::number(i)
            + "\r\nDTSTAMP:19950101T000000Z\r\nDTSTART:19950101T000000Z\r\nDURATION:PT1H\r\n"
              "RRULE:FREQ=SECONDLY\r\nSUMMARY:Tick\r\nEND:VEVENT\r\n";
    return data + "END:VCALENDAR\r\n";
}

// A person's own events: a daily and a weekly series and a single meeting, 36 occurrences in the
// window.
const QByteArray personalEvents = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Quorvale tests//EN\r\n"
                                  "BEGIN:VEVENT\r\nUID:standup\r\nDTSTAMP:20260101T000000Z\r\n"
                                  "DTSTART:20260301T090000Z\r\nDURATION:PT15M\r\nRRULE:FREQ=DAILY\r\n"
                                  "SUMMARY:Standup\r\nEND:VEVENT\r\n"
                                  "BEGIN:VEVENT\r\nUID:review\r\nDTSTAMP:20260101T000000Z\r\n"
                                  "DTSTART:20260302T140000Z\r\nDURATION:PT1H\r\nRRULE:FREQ=WEEKLY\r\n"
                                  "SUMMARY:Review\r\nEND:VEVENT\r\n"
                                  "BEGIN:VEVENT\r\nUID:dentist\r\nDTSTAMP:20260101T000000Z\r\n"
                                  "DTSTART:20260317T080000Z\r\nDURATION:PT45M\r\nSUMMARY:Dentist\r\nEND:VEVENT\r\n"
                                  "END:VCALENDAR\r\n";
constexpr qsizetype personalCount = 30 + 5 + 1;

class ReadBudgetTest : public ::testing::Test {
protected:
    // A vdir calendar of these files, by name.
    QString calendar(const QString &folder, const QList<std::pair<QString, QByteArray>> &files) const
    {
        const QString path = m_files.path(folder);
        QDir().mkpath(path);
        for (const auto &[name, data] : files)
            CalendarFixtures::write(path + u'/' + name, data);
        return QFileInfo(path).canonicalFilePath();
    }

    LocalCalendarRead read(const QStringList &calendarIDs, const QDateTime &focus = {})
    {
        return m_store.occurrences(calendarIDs, inMarch(1), inMarch(31), m_utc, focus);
    }

    static qsizetype countOf(const LocalCalendarRead &read, const std::function<bool(const LocalOccurrence &)> &test)
    {
        return std::count_if(read.occurrences.cbegin(), read.occurrences.cend(), test);
    }

    static qsizetype realOf(const LocalCalendarRead &read)
    {
        return countOf(read, [](const LocalOccurrence &o) { return o.title != u"Tick"_s; });
    }

    const Calendar m_utc { QTimeZone::utc() };
    CalendarFixtures m_files;
    LocalCalendarStore m_store;
};
} // namespace

// Before, the calendar's budget went to its files in name order: a hostile file named first left
// nothing for the rest.
TEST_F(ReadBudgetTest, AHostileFileNeitherHidesTheOtherEventsNorGoesUnnamed)
{
    for (const QString &hostileName : { u"000-ticks.ics"_s, u"zzz-ticks.ics"_s }) {
        SCOPED_TRACE(hostileName.toStdString());
        const QString id = calendar(hostileName.left(3),
                                    { { hostileName, hostileTicks("tick-") }, { u"mine.ics"_s, personalEvents } });
        const LocalCalendarRead found = read({ id });
        EXPECT_EQ(realOf(found), personalCount);
        EXPECT_EQ(found.cutFiles, (QList<CutCalendarFile> { { id, id + u'/' + hostileName } }));
        // What the real events leave over goes to the hostile series, up to the read's bound.
        EXPECT_LE(found.occurrences.size(), ExpansionBudget::maxOccurrences);
        EXPECT_GT(found.occurrences.size(), ExpansionBudget::maxOccurrences - 100);
        EXPECT_TRUE(found.unreadFiles.isEmpty());
    }
}

// Before, each calendar had a budget of its own: three hostile calendars gave three times the bound.
TEST_F(ReadBudgetTest, OneBoundHoldsForTheWholeReadAndIsSharedAlike)
{
    QStringList ids;
    for (int i = 0; i < 3; ++i)
        ids.append(calendar(u"hostile-%1"_s.arg(i), { { u"ticks.ics"_s, hostileTicks("tick-") } }));
    ids.append(calendar(u"mine"_s, { { u"mine.ics"_s, personalEvents } }));
    const LocalCalendarRead found = read(ids);
    EXPECT_LE(found.occurrences.size(), ExpansionBudget::maxOccurrences);
    EXPECT_EQ(realOf(found), personalCount);
    ASSERT_EQ(found.cutFiles.size(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(found.cutFiles[i].calendarID, ids[i]);
        const qsizetype share = countOf(found, [&](const LocalOccurrence &o) { return o.calendarID == ids[i]; });
        EXPECT_GE(share, (ExpansionBudget::maxOccurrences - personalCount) / 3 - 100);
        EXPECT_LE(share, ExpansionBudget::maxOccurrences / 3 + 100);
    }
}

TEST_F(ReadBudgetTest, ACutSeriesKeepsTheOccurrencesNearestTheFocus)
{
    const CalendarResult<ICalendarFile> parsed = ICalendarFile::parse(hostileTicks("tick-"), u"ticks.ics"_s);
    ASSERT_TRUE(parsed.isOk()) << parsed.error().toStdString();
    const struct {
        const char *name;
        QDateTime focus;
        QDateTime firstKept;
    } cases[] = {
        // Without a focus the window's start comes first (an hour before, for the hour they last).
        { "no focus", {}, inMarch(1).addSecs(-3600) },
        { "mid-month", inMarch(15, 12), inMarch(15, 12) },
        // Parts of the window are taken whole: the day before the end.
        { "at the window's end", inMarch(31), inMarch(30) },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // 30 series of 100 seconds each.
        ExpansionBudget budget(3000, ExpansionBudget::maxSteps, 30, c.focus);
        const QList<LocalOccurrence> found =
            parsed.value().occurrences(inMarch(1), inMarch(31), m_utc, u"ticks"_s, inMarch(1), budget);
        ASSERT_EQ(found.size(), 3000);
        EXPECT_EQ(budget.takeCutSeries().size(), 30);
        const auto [first, last] =
            std::minmax_element(found.cbegin(), found.cend(),
                                [](const LocalOccurrence &a, const LocalOccurrence &b) { return a.start < b.start; });
        EXPECT_EQ(first->start, c.firstKept);
        EXPECT_EQ(last->start, c.firstKept.addSecs(99));
    }
}
