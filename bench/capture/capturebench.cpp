/*
 * Times the quick-add parser, the date detector and the commitment proposals that use the
 * detector, all on fixed sample text. Each benchmark prepares its input before the timed loop, and
 * all of them pass the same calendar and reference moment instead of the machine's clock and zone.
 * DoNotOptimize keeps the compiler from dropping calls whose results go unused.
 */
#include "core/services/capture/commitmentcapture.h"
#include "core/services/capture/quickaddparser.h"
#include "platform/datedetection/englishdatedetector.h"

#include <QStringList>
#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {
// Has to stay above reference, which calls it during its own initialisation: objects in one source
// file are initialised in order of definition.
const Calendar berlin(QTimeZone("Europe/Berlin"), 2, QLocale(QLocale::English, QLocale::UnitedStates));
// A Wednesday, so the sample line with "wednesday" names the reference's own weekday, and "11
// march" the day before it.
const QDateTime reference = berlin.instant(QDate(2025, 3, 12), QTime(10, 0));

const QStringList typicalLines = {
    u"Pay rent tomorrow 5pm #bills !high every month"_s,
    u"Review notes for 1.5h p2 @Work"_s,
    u"Call the plumber at 3"_s,
    u"Water plants every monday"_s,
    u"Send invoice wednesday"_s,
    u"Buy milk"_s,
    u"Trip 11 march #travel"_s,
    u"Meet At 14:30 ~Team"_s,
};

// About ten kilobytes of meeting notes, one line in four with a date or a time in it.
QString pastedText()
{
    const QStringList dated = {
        u"- Send the revised budget to Ann by Friday"_s,
        u"- Kick-off with the design team on March 24 at 10:00"_s,
        u"- Dentist appointment 4/2 at 3pm, please move the standup"_s,
        u"- Quarterly review due in 2 weeks; slides before next Tuesday"_s,
    };
    const QStringList plain = {
        u"We went through the open items and agreed on the next steps for the launch."_s,
        u"Ben will check with legal whether the contract needs another signature."_s,
        u"Nobody had objections to the new naming, so it stays as proposed in the draft."_s,
    };
    QString text;
    for (int line = 0; text.size() < 10 * 1024; ++line)
        text += (line % 4 == 0 ? dated[(line / 4) % dated.size()] : plain[line % plain.size()]) + u'\n';
    return text;
}

void parseTypicalLine(benchmark::State &state)
{
    qsizetype i = 0;
    for ([[maybe_unused]] auto _ : state) {
        benchmark::DoNotOptimize(QuickAddParser::parse(typicalLines[i], reference, berlin));
        // Wraps from 7 to 0, so the reported time averages over the eight kinds of line.
        i = (i + 1) % typicalLines.size();
    }
}
BENCHMARK(parseTypicalLine)->Unit(benchmark::kMicrosecond);

// Typing a line one character at a time, as the quick-add bar parses it on every keystroke, with
// one of its tokens kept in the title.
void parseEachKeystroke(benchmark::State &state)
{
    const QString &line = typicalLines.constFirst();
    const QuickAddTokens kept = { { QuickAddToken::Kind::Tag, u"bills"_s } };
    qsizetype typed = 1;
    for ([[maybe_unused]] auto _ : state) {
        benchmark::DoNotOptimize(QuickAddParser::parse(line.first(typed), reference, berlin, kept));
        // Goes from 1 to 46, the length of the line, then 46 % 46 + 1 gives 1 again; the prefix is
        // never empty or too long.
        typed = typed % line.size() + 1;
    }
}
BENCHMARK(parseEachKeystroke)->Unit(benchmark::kMicrosecond);

void scanPastedText(benchmark::State &state)
{
    const QString text = pastedText();
    const EnglishDateDetector detector;
    for ([[maybe_unused]] auto _ : state)
        benchmark::DoNotOptimize(detector.scan(text, reference, berlin));
    // size() counts UTF-16 units, so each character adds two bytes to the throughput.
    state.SetBytesProcessed(state.iterations() * text.size() * qsizetype(sizeof(QChar)));
}
BENCHMARK(scanPastedText)->Unit(benchmark::kMillisecond);

void proposeFromPastedText(benchmark::State &state)
{
    const QString text = pastedText();
    const EnglishDateDetector detector;
    for ([[maybe_unused]] auto _ : state)
        benchmark::DoNotOptimize(CommitmentCapture::propose(text, detector, reference, berlin));
}
BENCHMARK(proposeFromPastedText)->Unit(benchmark::kMillisecond);

// One pasted line of the given size in characters, naming the same day over and over.
void proposeFromOneLongLine(benchmark::State &state)
{
    const QString piece = u"call the bank tomorrow, "_s;
    // Whole pieces only: 65,536 / 24 gives 2,730 repeats, or 65,520 characters.
    const QString text = piece.repeated(state.range(0) / piece.size());
    const EnglishDateDetector detector;
    for ([[maybe_unused]] auto _ : state)
        benchmark::DoNotOptimize(CommitmentCapture::propose(text, detector, reference, berlin));
}
// The second size is eight times the first, so a time well over eight times as long means the cost
// grows faster than the text.
BENCHMARK(proposeFromOneLongLine)->Arg(64 * 1024)->Arg(512 * 1024)->Unit(benchmark::kMillisecond);
} // namespace
