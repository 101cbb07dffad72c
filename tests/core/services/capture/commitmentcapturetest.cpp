/*
 * Pins down how free text turns into dated commitments: which lines give a proposal, what title is
 * left once the date is cut out, and in which order and number the proposals come back. Three
 * tests run the real English detector through one helper at a fixed moment, so that words like
 * tomorrow have a single answer. The last test swaps in a fake detector to feed positions that lie
 * outside the text, are empty or carry no date.
 */
#include "core/services/capture/commitmentcapture.h"

#include "platform/datedetection/englishdatedetector.h"
#include "tests/support/printers.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
const Calendar berlin(QTimeZone("Europe/Berlin"), 1, QLocale(QLocale::English, QLocale::UnitedStates));
// Wednesday 12 March 2025, 10:00.
const QDate captureDay(2025, 3, 12);
const QDateTime reference = berlin.instant(captureDay, QTime(10, 0));

// Leaves out the id, which differs on each call and so can't be listed as an expected value.
struct Proposal {
    QString title;
    QDate day;
    // Empty means the text names a day only: the due moment is then the start of that day and
    // hasTime is false.
    std::optional<QTime> time {};
    QString sourceLine {};
};

struct CaptureCase {
    QString text;
    QList<Proposal> proposals;
};

// Hands out fixed matches and remembers the text it was given.
class FakeDateDetector final : public DateDetector {
public:
    explicit FakeDateDetector(QList<DateMatch> matches)
        : m_matches(std::move(matches))
    {
    }

    [[nodiscard]] QList<DateMatch> scan(QStringView text, const QDateTime &, const Calendar &) const override
    {
        m_scanned = text.toString();
        return m_matches;
    }

    [[nodiscard]] QString scanned() const { return m_scanned; }

private:
    QList<DateMatch> m_matches;
    // Mutable because scan is const in the interface yet has to record its input. Each scan
    // overwrites the text of the one before.
    mutable QString m_scanned;
};

QList<CapturedCommitment> propose(const QString &text)
{
    return CommitmentCapture::propose(text, EnglishDateDetector(), reference, berlin);
}
} // namespace

TEST(CommitmentCaptureTest, ProposalsOfPastedTexts)
{
    // Words that lead up to a date go with it, as do a leading article or bullet: "A review is due
    // on March 14." leaves "review". "Overdue" keeps its "due", which is only part of a word. Two
    // equal lines give one proposal, and "at 5" is not read as a time, so it stays in the title.
    const CaptureCase cases[] = {
        { u" \n\t "_s, {} },
        { u"Nothing dated here."_s, {} },
        { u"March 14"_s, { { u"Captured commitment"_s, QDate(2025, 3, 14), {}, u"March 14"_s } } },
        // Each title lacks only its own date; the other stays.
        { u"Dentist March 21 or March 14"_s,
          { { u"Dentist March 21 or"_s, QDate(2025, 3, 14), {}, u"Dentist March 21 or March 14"_s },
            { u"Dentist or March 14"_s, QDate(2025, 3, 21), {}, u"Dentist March 21 or March 14"_s } } },
        { u"Call Ann tomorrow\nCall Ann tomorrow"_s,
          { { u"Call Ann"_s, QDate(2025, 3, 13), {}, u"Call Ann tomorrow"_s } } },
        { u"Report due by Friday"_s, { { u"Report"_s, QDate(2025, 3, 14), {}, u"Report due by Friday"_s } } },
        { u"The report, due Friday"_s, { { u"report,"_s, QDate(2025, 3, 14), {}, u"The report, due Friday"_s } } },
        { u"A review is due on March 14."_s,
          { { u"review"_s, QDate(2025, 3, 14), {}, u"A review is due on March 14."_s } } },
        { u"Overdue invoice March 14"_s,
          { { u"Overdue invoice"_s, QDate(2025, 3, 14), {}, u"Overdue invoice March 14"_s } } },
        { u"  • Submit taxes — April 15  "_s,
          { { u"Submit taxes"_s, QDate(2025, 4, 15), {}, u"• Submit taxes — April 15"_s } } },
        { u"Standup tomorrow 3pm"_s,
          { { u"Standup"_s, QDate(2025, 3, 13), QTime(15, 0), u"Standup tomorrow 3pm"_s } } },
        { u"Standup tomorrow at 15:00"_s,
          { { u"Standup"_s, QDate(2025, 3, 13), QTime(15, 0), u"Standup tomorrow at 15:00"_s } } },
        { u"Standup Friday 9.30"_s, { { u"Standup"_s, QDate(2025, 3, 14), QTime(9, 30), u"Standup Friday 9.30"_s } } },
        { u"Lunch tomorrow at noon"_s,
          { { u"Lunch"_s, QDate(2025, 3, 13), QTime(12, 0), u"Lunch tomorrow at noon"_s } } },
        { u"Standup tomorrow at 5"_s, { { u"Standup at 5"_s, QDate(2025, 3, 13), {}, u"Standup tomorrow at 5"_s } } },
        // Earliest first, whatever the order of the lines.
        { u"intro\r\n- Pay rent on April 1\r\n- Book flights by March 20, 2025\r\nthanks"_s,
          { { u"Book flights"_s, QDate(2025, 3, 20), {}, u"- Book flights by March 20, 2025"_s },
            { u"Pay rent"_s, QDate(2025, 4, 1), {}, u"- Pay rent on April 1"_s } } },
    };
    for (const CaptureCase &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const QList<CapturedCommitment> found = propose(c.text);
        // Stops the test on a wrong count, since the loop below indexes the expected list by the
        // positions of the found one.
        ASSERT_EQ(found.size(), c.proposals.size());
        for (qsizetype i = 0; i < found.size(); ++i) {
            const Proposal &expected = c.proposals[i];
            EXPECT_EQ(found[i].title, expected.title);
            EXPECT_EQ(found[i].date,
                      expected.time ? berlin.instant(expected.day, *expected.time) : berlin.startOfDay(expected.day));
            EXPECT_EQ(found[i].hasTime, expected.time.has_value());
            EXPECT_EQ(found[i].sourceLine, expected.sourceLine);
        }
    }
}

TEST(CommitmentCaptureTest, KeepsTheFiftyEarliestOfMoreProposals)
{
    QStringList lines;
    // Written latest first, so that keeping the first fifty lines instead of the fifty earliest
    // dates would give tasks 60 to 11 and fail.
    for (int days = 60; days >= 1; --days)
        lines.append(u"Task %1 in %1 days"_s.arg(days));
    const QList<CapturedCommitment> found = propose(lines.join(u'\n'));
    ASSERT_EQ(found.size(), CommitmentCapture::maximumProposals);
    for (qsizetype i = 0; i < found.size(); ++i) {
        EXPECT_EQ(found[i].date, berlin.startOfDay(captureDay.addDays(i + 1)));
        EXPECT_EQ(found[i].title, u"Task %1"_s.arg(i + 1));
    }
}

TEST(CommitmentCaptureTest, EveryProposalGetsItsOwnId)
{
    const QList<CapturedCommitment> first = propose(u"Call Ann tomorrow\nCall Bob tomorrow"_s);
    const QList<CapturedCommitment> again = propose(u"Call Ann tomorrow\nCall Bob tomorrow"_s);
    ASSERT_EQ(first.size(), 2);
    ASSERT_EQ(again.size(), 2);
    // A set drops equal ids, so four entries mean that neither two lines of one call nor two calls
    // on the same text share one.
    const QSet<QUuid> ids = { first[0].id, first[1].id, again[0].id, again[1].id };
    EXPECT_EQ(ids.size(), 4);
    EXPECT_FALSE(ids.contains(QUuid()));
    // Same text and same reference, so the id is the only difference: equality has to take it into
    // account.
    EXPECT_NE(first[0], again[0]);
    CapturedCommitment copy = first[0];
    EXPECT_EQ(qHash(copy), qHash(first[0]));
    copy.id = again[0].id;
    EXPECT_EQ(copy, again[0]);
}

TEST(CommitmentCaptureTest, TakesTheDetectorsMatchesAsTheyCome)
{
    // "due" is blanked before the detector reads the text, keeping every position.
    const QString text = u"Pay Due: rent soon\nDue later"_s;
    const QDateTime tenOClock = berlin.instant(QDate(2025, 3, 14), QTime(10, 0));
    // Each match is a start, a length and an optional moment. The text has 28 characters, so a
    // match of 10 from 25 would end at 35.
    FakeDateDetector detector({
        { 9, 4, tenOClock }, // "rent": a bare word, whatever time the detector put in
        { 0, 3, std::nullopt }, // no date: skipped
        { 23, 5, tenOClock }, // "later", equal date: keeps its place after "rent"
        { 25, 10, tenOClock }, // beyond the text: skipped
        { -1, 2, tenOClock }, // before the text: skipped
        { 4, 0, tenOClock }, // empty: skipped
        { 19, 3, tenOClock.addDays(-1) }, // "Due": earlier, comes first
    });
    const QList<CapturedCommitment> found = CommitmentCapture::propose(text, detector, reference, berlin);
    // Three letters become three spaces, so a position the detector reports still points at the
    // same character of the original text.
    EXPECT_EQ(detector.scanned(), u"Pay    : rent soon\n    later"_s);
    ASSERT_EQ(found.size(), 3);
    EXPECT_EQ(found[0].title, u"later"_s);
    EXPECT_EQ(found[0].date, tenOClock.addDays(-1));
    // Cut from the original text, not the blanked one: the "Due:" inside the line is still there.
    EXPECT_EQ(found[1].title, u"Pay Due: soon"_s);
    EXPECT_FALSE(found[1].hasTime);
    // The detector's moment is passed on as it is, 10:00 included, even though the proposal counts
    // as having no time.
    EXPECT_EQ(found[1].date, tenOClock);
    // Without "later" only "Due" is left of the line, and that goes too, so the fallback title is
    // used.
    EXPECT_EQ(found[2].title, u"Captured commitment"_s);
    EXPECT_EQ(found[2].sourceLine, u"Due later"_s);
}
