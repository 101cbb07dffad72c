/*
 * Checks the wording, symbols and tones that activity entries get in two places, the feed and the
 * history. Both start from the same stored action and detail but treat them differently, so each
 * has its own table of expected sentences. The functions take plain strings and need no store,
 * clock or fixture.
 */
#include "app/activity/activitywording.h"

#include "tests/support/printers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// Shared by both sentence tests. An empty detail stands for an entry stored without one.
struct Case {
    QString action;
    QString detail;
    QString expected;
};

TEST(ActivityWordingTest, FeedSentencesFollowTheActionAndTheTrimmedDetail)
{
    // The detail is trimmed before it is judged: " \n pinned \n" gives "Edited · pinned", while
    // three spaces count as none and leave "Edited" without a separator. Some actions drop it
    // altogether, as "completed" does with "won't do". For "assigned", both "assigned to Ben" and
    // plain "Ben" become "Taken by Ben".
    const Case cases[] = {
        { u"created"_s, u"duplicate of “x”"_s, u"Created"_s },
        { u"completed"_s, u"won't do"_s, u"Completed"_s },
        { u"uncompleted"_s, {}, u"Marked incomplete"_s },
        { u"edited"_s, u" \n pinned \n"_s, u"Edited · pinned"_s },
        { u"edited"_s, u"   "_s, u"Edited"_s },
        { u"deleted"_s, {}, u"Moved to Trash"_s },
        { u"commented"_s, u"  Looks good "_s, u"“Looks good”"_s },
        { u"commented"_s, {}, u"Added a comment"_s },
        { u"assigned"_s, u"  unassigned  "_s, u"No longer taken"_s },
        { u"assigned"_s, u"assigned to Ben"_s, u"Taken by Ben"_s },
        { u"assigned"_s, u"Ben"_s, u"Taken by Ben"_s },
        { u"assigned"_s, {}, u"Changed who’s taking it"_s },
        { u"unshared"_s, {}, u"Stopped sharing"_s },
        { u"checkedIn"_s, u" Read 20 min "_s, u"Checked in · Read 20 min"_s },
        { u"connected"_s, {}, u"Connected"_s },
        { u"disconnected"_s, {}, u"Disconnected"_s },
        { u"disconnected"_s, u"Ben"_s, u"Disconnected · Ben"_s },
        { u"kept"_s, u"deleted on their side; it stays here"_s,
          u"Kept for you · deleted on their side; it stays here"_s },
    };
    for (const Case &c : cases) {
        // Action and detail together name the row in a failure, as several rows share an action.
        SCOPED_TRACE((c.action + u' ' + c.detail).toStdString());
        EXPECT_EQ(ActivityWording::feedDetailLine(c.action, c.detail), c.expected);
    }
}

TEST(ActivityWordingTest, HistorySentencesKeepTheDetailAsStoredExceptForAssignments)
{
    // Here two spaces are kept, so "edited" reads "Edited ·" followed by them. Assignments are
    // still trimmed, so a blank one counts as having no detail. "checkedIn" has no wording of its
    // own here: it becomes "Checkedin", with the first letter raised and the rest lowered.
    const Case cases[] = {
        { u"completed"_s, u"won't do"_s, u"Completed · won't do"_s },
        { u"commented"_s, {}, u"Commented"_s },
        { u"commented"_s, u"Nice"_s, u"Commented: “Nice”"_s },
        { u"edited"_s, u"  "_s, u"Edited ·   "_s },
        { u"deleted"_s, {}, u"Deleted"_s },
        { u"assigned"_s, u"  unassigned "_s, u"No longer taken"_s },
        { u"assigned"_s, u"assigned to Ana"_s, u"Taken by Ana"_s },
        { u"assigned"_s, u"   "_s, u"Changed who’s taking it"_s },
        { u"checkedIn"_s, {}, u"Checkedin"_s },
        { u"kept"_s, u"deleted on their side; it stays here"_s,
          u"Kept for you · deleted on their side; it stays here"_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.action + u' ' + c.detail).toStdString());
        EXPECT_EQ(ActivityWording::historyLabel(c.action, c.detail), c.expected);
    }
}

TEST(ActivityWordingTest, SymbolsAndTonesDifferBetweenFeedAndHistory)
{
    using ActivityWording::Tone;
    EXPECT_EQ(ActivityWording::feedIcon(u"completed"_s), u"checkmark.circle.fill"_s);
    EXPECT_EQ(ActivityWording::feedTone(u"completed"_s), Tone::Success);
    EXPECT_EQ(ActivityWording::feedIcon(u"uncompleted"_s), u"arrow.uturn.backward.circle"_s);
    // The same action has a plain circle here and an arrow in the feed, so the two lookups can't
    // be merged.
    EXPECT_EQ(ActivityWording::historyIcon(u"uncompleted"_s), u"circle"_s);
    EXPECT_EQ(ActivityWording::feedTone(u"commented"_s), Tone::Accent);
    EXPECT_EQ(ActivityWording::historyTone(u"commented"_s), Tone::Secondary);
    EXPECT_EQ(ActivityWording::feedIcon(u"checkedIn"_s), u"leaf"_s);
    EXPECT_EQ(ActivityWording::historyIcon(u"checkedIn"_s), u"clock"_s);
    EXPECT_EQ(ActivityWording::feedIcon(u"disconnected"_s), u"clock.arrow.circlepath"_s);
    EXPECT_EQ(ActivityWording::feedTone(u"deleted"_s), Tone::Danger);
}

TEST(ActivityWordingTest, TitlesShowUntitledOnlyWhenEmpty)
{
    EXPECT_EQ(ActivityWording::displayTitle({}), u"Untitled"_s);
    // A title of spaces is not empty and stays as it is; unlike the feed's details, titles are not
    // trimmed.
    EXPECT_EQ(ActivityWording::displayTitle(u"   "_s), u"   "_s);
}
} // namespace
