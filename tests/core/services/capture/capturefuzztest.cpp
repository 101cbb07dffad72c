/*
 * Feeds random and oversized lines to the quick add parser, the English date detector and the
 * commitment capture, and checks rules that hold for any input instead of exact results.
 * expectSoundParse covers the parser; expectSoundCapture covers the detector's matches and then
 * the proposals. Both work from one fixed reference time and calendar, so results don't depend on
 * when or where the tests run.
 */
#include "core/services/capture/capturepattern.h"
#include "core/services/capture/commitmentcapture.h"
#include "core/services/capture/quickaddparser.h"
#include "platform/datedetection/englishdatedetector.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>
#include <random>

using namespace Qt::StringLiterals;

namespace {
const Calendar fuzzBerlin(QTimeZone("Europe/Berlin"), 2, QLocale(QLocale::English, QLocale::UnitedStates));
const QDateTime fuzzReference = fuzzBerlin.instant(QDate(2025, 3, 12), QTime(10, 0));

// Pieces of grammar, separators, other scripts, control characters and broken UTF-16.
QStringList fuzzPieces()
{
    QStringList pieces = {
        u"#"_s,        u"#tag"_s,   u"@"_s,      u"@list"_s,  u"~"_s,
        u"!"_s,        u"!high"_s,  u"p1"_s,     u"for"_s,    u"1.5h"_s,
        u"every"_s,    u"day"_s,    u"2"_s,      u"weeks"_s,  u"in"_s,
        u"at"_s,       u"5pm"_s,    u"17:30"_s,  u"9.30"_s,   u"noon"_s,
        u"tomorrow"_s, u"today"_s,  u"next"_s,   u"friday"_s, u"Fri"_s,
        u"march"_s,    u"12"_s,     u"31"_s,     u"3/4"_s,    u"2025-03-14"_s,
        u"/"_s,        u":"_s,      u"."_s,      u","_s,      u"-"_s,
        u" "_s,        u"  "_s,     u"\t"_s,     u"\n"_s,     u"\r\n"_s,
        u"\u00A0"_s,   u"\u180E"_s, u"\u2028"_s, u"due"_s,    u"99999999999999999999"_s,
        u"٣"_s,        u"５"_s,     u"é"_s,      u"\u0301"_s, u"😀"_s,
        u"中文"_s,     u"مرحبا"_s,  u"\u200F"_s, u"\u0007"_s, u"\u001B"_s,
        u"\uFFFF"_s,   u"word"_s,
    };
    pieces.append(QString(QChar(u'\0')));
    // The two halves of a surrogate pair, each invalid alone. Drawn one after the other in this
    // order they form a valid emoji, so both broken and whole pairs turn up.
    pieces.append(QString(QChar(0xD83D)));
    pieces.append(QString(QChar(0xDE00)));
    return pieces;
}

QString randomText(std::mt19937 &random, const QStringList &pieces, int count)
{
    // Both bounds are inclusive, hence the - 1; `pieces` must not be empty, or the range would be
    // invalid.
    std::uniform_int_distribution<qsizetype> pick(0, pieces.size() - 1);
    QString text;
    for (int i = 0; i < count; ++i)
        text += pieces[pick(random)];
    return text;
}

QString repeated(const QString &piece, int times)
{
    return piece.repeated(times);
}

void expectSoundParse(const QString &text)
{
    const ParsedQuickAdd parsed = QuickAddParser::parse(text, fuzzReference, fuzzBerlin);
    // Words and tags are looked up in what validUtf16 makes of the line, while the title's length
    // is measured against the raw text.
    const QString input = CapturePattern::validUtf16(text);
    EXPECT_LE(parsed.title.size(), text.size());
    EXPECT_EQ(parsed.title, parsed.title.simplified());
    // Cuts leave spaces, so every word of the title stood in the line as it is, in that order;
    // so did the tags.
    qsizetype from = 0;
    for (const QString &word : parsed.title.split(u' ', Qt::SkipEmptyParts)) {
        // Searching on from the end of the last hit is what checks order and repeats: a title "go
        // go" needs two separate "go" in the line.
        from = input.indexOf(word, from);
        ASSERT_GE(from, 0) << word.toStdString();
        from += word.size();
    }
    // Tags start again from the front, as they may stand before or between the words of the title.
    from = 0;
    for (const QString &tag : parsed.tagNames) {
        from = input.indexOf(u'#' + tag, from);
        ASSERT_GE(from, 0) << tag.toStdString();
        from += tag.size() + 1;
    }
    EXPECT_GE(parsed.priority, 0);
    EXPECT_LE(parsed.priority, 3);
    // A missing duration passes as 1; a duration of zero or less fails.
    EXPECT_GT(parsed.durationMinutes.value_or(1), 0);
    EXPECT_TRUE(!parsed.dueDate || parsed.dueDate->isValid());
    EXPECT_TRUE(!parsed.hasDueTime || parsed.dueDate.has_value());
}

void expectSoundCapture(const QString &text)
{
    const QList<DateMatch> matches = EnglishDateDetector().scan(text, fuzzReference, fuzzBerlin);
    // `end` is where the previous match stopped, so the matches must come in order, without
    // overlap, and none may be empty or run past the text.
    qsizetype end = 0;
    for (const DateMatch &match : matches) {
        ASSERT_GE(match.position, end);
        ASSERT_GT(match.length, 0);
        ASSERT_LE(match.position + match.length, text.size());
        end = match.position + match.length;
    }

    const QList<CapturedCommitment> proposals =
        CommitmentCapture::propose(text, EnglishDateDetector(), fuzzReference, fuzzBerlin);
    EXPECT_LE(proposals.size(), CommitmentCapture::maximumProposals);
    for (qsizetype i = 0; i < proposals.size(); ++i) {
        const CapturedCommitment &proposal = proposals[i];
        EXPECT_TRUE(proposal.date.isValid());
        EXPECT_FALSE(proposal.title.isEmpty());
        EXPECT_TRUE(text.contains(proposal.sourceLine));
        // The fixed fallback title is exempt from the length rule because a short source line can
        // be shorter than it.
        EXPECT_TRUE(proposal.title.size() <= proposal.sourceLine.size() || proposal.title == u"Captured commitment"_s);
        // Proposals are sorted by date, and equal dates are allowed.
        EXPECT_TRUE(i == 0 || proposals[i - 1].date <= proposal.date);
    }
}
} // namespace

TEST(CaptureFuzzTest, RandomLinesNeverBreakTheParserOrCapture)
{
    // The fixed seed gives the same lines on each run with the same standard library, so a failure
    // can be repeated. Lengths start at 0, which lets the empty line in.
    std::mt19937 random(20250312);
    const QStringList pieces = fuzzPieces();
    std::uniform_int_distribution<int> length(0, 40);
    for (int round = 0; round < 3000; ++round) {
        const QString text = randomText(random, pieces, length(random));
        SCOPED_TRACE(text.toStdString());
        expectSoundParse(text);
        expectSoundCapture(text);
        // A failed ASSERT only leaves the helper it stands in. Without this check the loop would
        // go on through the remaining rounds; failed EXPECTs don't stop it.
        if (HasFatalFailure())
            return;
    }
}

TEST(CaptureFuzzTest, HostileLongLinesFinish)
{
    std::mt19937 random(7);
    // Long runs of nearly matching text, such as digits without a unit or "every" without end, are
    // where a pattern that backtracks would take far too long. No time is measured, so such a
    // slowdown shows as a test that doesn't end.
    const QList<QString> texts = {
        randomText(random, fuzzPieces(), 40000),
        repeated(u"#a "_s, 30000),
        repeated(u"#a"_s, 30000),
        repeated(u"every "_s, 20000) + u"day"_s,
        QString(100000, u'1'),
        u"Focus for "_s + QString(100000, u'9') + u"h"_s,
        u"Focus for "_s + QString(100000, u'9') + u"x"_s,
        u"Plan in "_s + QString(50000, u'9') + u" days"_s,
        QString(100000, u' '),
        QString(100000, QChar(0xD800)),
        repeated(u"tomorrow "_s, 20000),
        repeated(u"Call Ann tomorrow at 5pm\n"_s, 5000),
        repeated(u"1/"_s, 50000),
        repeated(u"5 "_s, 50000) + u"pm"_s,
    };
    for (const QString &text : texts) {
        // The first 40 characters are enough to tell which text failed without printing all of it.
        SCOPED_TRACE(text.left(40).toStdString());
        expectSoundParse(text);
        expectSoundCapture(text);
    }
}
