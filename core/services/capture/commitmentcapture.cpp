#include "commitmentcapture.h"

#include "capturepattern.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
using CapturePattern::Matching;

bool isLineTerminator(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar(0x85) || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// The whole line or lines that the range touches.
QString linesAround(const QString &text, qsizetype position, qsizetype length)
{
    qsizetype start = position;
    while (start > 0 && !isLineTerminator(text.at(start - 1)))
        --start;
    qsizetype end = position + length - 1;
    while (end < text.size() && !isLineTerminator(text.at(end)))
        ++end;
    return text.sliced(start, end - start).trimmed();
}

// The text with every whole word "due" blanked out, each character by a space, so that the
// detector never reads it while every position stays as it was.
QString withoutDue(const QString &text)
{
    static const QRegularExpression due = CapturePattern::compile(uR"((?i)\bdue\b)", Matching::CaseSensitive);
    QString scanned = CapturePattern::validUtf16(text);
    const QString subject = scanned;
    auto matches = due.globalMatch(subject);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        for (qsizetype i = match.capturedStart(); i < match.capturedEnd(); ++i)
            scanned[i] = u' ';
    }
    return scanned;
}

bool namesTimeOfDay(const QString &matched)
{
    static const QRegularExpression time = CapturePattern::compile(
        uR"((?i)\d{1,2}[:.]\d{2}|\d{1,2}\s*(am|pm)|noon|midday|midnight)", Matching::CaseSensitive);
    return time.match(CapturePattern::validUtf16(matched)).hasMatch();
}

bool isSeparator(QChar c)
{
    static const QString separators = u" \t-\u2013\u2014\u2022\u00B7*:;,.()[]|"_s;
    return separators.contains(c);
}

bool isFillerWord(const QString &word)
{
    static const QSet<QString> fillers = {u"on"_s,    u"at"_s,    u"by"_s,   u"due"_s, u"before"_s,
                                          u"until"_s, u"till"_s,  u"from"_s, u"for"_s, u"is"_s,
                                          u"the"_s,   u"a"_s,     u"an"_s,   u"this"_s, u"next"_s};
    return fillers.contains(word.toLower());
}

// What is left of a line, made into a title. Separators go before the filler words, so
// punctuation that stood before a removed filler word stays.
QString cleanedTitle(const QString &line)
{
    QString text = line.simplified();
    qsizetype first = 0;
    while (first < text.size() && isSeparator(text.at(first)))
        ++first;
    qsizetype last = text.size();
    while (last > first && isSeparator(text.at(last - 1)))
        --last;
    QStringList words = text.sliced(first, last - first).split(u' ', Qt::SkipEmptyParts);
    while (!words.isEmpty() && isFillerWord(words.constLast()))
        words.removeLast();
    while (!words.isEmpty() && isFillerWord(words.constFirst()))
        words.removeFirst();
    return words.join(u' ');
}

CapturedCommitment proposal(const QString &text, const DateMatch &match)
{
    CapturedCommitment commitment;
    commitment.id = QUuid::createUuid();
    commitment.sourceLine = linesAround(text, match.position, match.length);
    const QString matched = text.sliced(match.position, match.length);
    commitment.title = cleanedTitle(QString(commitment.sourceLine).replace(matched, u" "_s));
    if (commitment.title.isEmpty())
        commitment.title = u"Captured commitment"_s;
    commitment.hasTime = namesTimeOfDay(matched);
    commitment.date = *match.date;
    return commitment;
}

bool isUsable(const DateMatch &match, qsizetype textLength)
{
    return match.date && match.date->isValid() && match.position >= 0 && match.length > 0
        && match.position <= textLength - match.length;
}
}

namespace CommitmentCapture {

QList<CapturedCommitment> propose(const QString &text, const DateDetector &detector, const QDateTime &referenceDate,
                                  const Calendar &calendar)
{
    if (text.trimmed().isEmpty())
        return {};

    QList<CapturedCommitment> proposals;
    for (const DateMatch &match : detector.scan(withoutDue(text), referenceDate, calendar)) {
        if (isUsable(match, text.size()))
            proposals.append(proposal(text, match));
    }
    std::stable_sort(proposals.begin(), proposals.end(),
                     [](const CapturedCommitment &a, const CapturedCommitment &b) { return a.date < b.date; });

    QList<CapturedCommitment> distinct;
    QSet<std::pair<QString, qint64>> seen;
    for (const CapturedCommitment &commitment : std::as_const(proposals)) {
        if (distinct.size() == maximumProposals)
            break;
        if (!seen.contains({commitment.title, commitment.date.toMSecsSinceEpoch()})) {
            seen.insert({commitment.title, commitment.date.toMSecsSinceEpoch()});
            distinct.append(commitment);
        }
    }
    return distinct;
}

}
