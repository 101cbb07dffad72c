#include "core/services/capture/commitmentcapture.h"

#include "core/services/capture/capturepattern.h"

#include <QHash>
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
    static const QSet<QString> fillers = { u"on"_s,    u"at"_s,   u"by"_s,   u"due"_s,  u"before"_s,
                                           u"until"_s, u"till"_s, u"from"_s, u"for"_s,  u"is"_s,
                                           u"the"_s,   u"a"_s,    u"an"_s,   u"this"_s, u"next"_s };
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

bool isUsable(const DateMatch &match, qsizetype textLength)
{
    return match.date && match.date->isValid() && match.position >= 0 && match.length > 0
        && match.position <= textLength - match.length;
}

// A proposal, all but its id, and a number that every proposal with the same title shares, so
// that repeats are found without hashing a long title once per match.
struct Proposal {
    CapturedCommitment commitment;
    qsizetype titleNumber;
};

// Turns matches into proposals. A long line holding many dates is trimmed and cleaned once per
// distinct date text rather than once per match.
class ProposalWriter {
public:
    explicit ProposalWriter(const QString &text)
        : m_text(text)
    {
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (isLineTerminator(text.at(i)))
                m_terminators.append(i);
        }
    }

    [[nodiscard]] Proposal write(const DateMatch &match)
    {
        const auto [start, end] = linesAround(match.position, match.length);
        const QString matched = m_text.sliced(match.position, match.length);
        Proposal proposal;
        CapturedCommitment &commitment = proposal.commitment;
        commitment.sourceLine = sourceLine(start, end);
        const NumberedTitle &title = titleOf(start, end, matched, commitment.sourceLine);
        commitment.title = title.text;
        proposal.titleNumber = title.number;
        commitment.hasTime = namesTimeOfDay(matched);
        commitment.date = *match.date;
        return proposal;
    }

private:
    using LineRange = std::pair<qsizetype, qsizetype>;
    struct NumberedTitle {
        QString text;
        qsizetype number;
    };

    // The whole line or lines that the range touches, terminators included.
    [[nodiscard]] LineRange linesAround(qsizetype position, qsizetype length) const
    {
        const auto before = std::lower_bound(m_terminators.cbegin(), m_terminators.cend(), position);
        const qsizetype start = before == m_terminators.cbegin() ? 0 : *std::prev(before) + 1;
        const auto after = std::lower_bound(before, m_terminators.cend(), position + length - 1);
        const qsizetype end = after == m_terminators.cend() ? m_text.size() : *after + 1;
        return { start, end };
    }

    [[nodiscard]] QString sourceLine(qsizetype start, qsizetype end)
    {
        if (const auto cached = m_sourceLines.constFind({ start, end }); cached != m_sourceLines.cend())
            return *cached;
        return *m_sourceLines.insert({ start, end }, m_text.sliced(start, end - start).trimmed());
    }

    [[nodiscard]] const NumberedTitle &titleOf(qsizetype start, qsizetype end, const QString &matched,
                                               const QString &line)
    {
        QHash<QString, NumberedTitle> &titles = m_titles[{ start, end }];
        if (const auto cached = titles.constFind(matched); cached != titles.cend())
            return *cached;
        QString title = cleanedTitle(QString(line).replace(matched, u" "_s));
        if (title.isEmpty())
            title = u"Captured commitment"_s;
        qsizetype number = m_titleNumbers.value(title, -1);
        if (number < 0) {
            number = m_titleNumbers.size();
            m_titleNumbers.insert(title, number);
        }
        return *titles.insert(matched, { title, number });
    }

    const QString &m_text;
    QList<qsizetype> m_terminators;
    QHash<LineRange, QString> m_sourceLines;
    QHash<LineRange, QHash<QString, NumberedTitle>> m_titles;
    QHash<QString, qsizetype> m_titleNumbers;
};
} // namespace

namespace CommitmentCapture {

QList<CapturedCommitment> propose(const QString &text, const DateDetector &detector, const QDateTime &referenceDate,
                                  const Calendar &calendar)
{
    if (text.trimmed().isEmpty())
        return {};

    QList<DateMatch> matches = detector.scan(withoutDue(text), referenceDate, calendar);
    matches.removeIf([&text](const DateMatch &match) { return !isUsable(match, text.size()); });
    std::stable_sort(matches.begin(), matches.end(),
                     [](const DateMatch &a, const DateMatch &b) { return *a.date < *b.date; });

    // Earliest first, the first of each title at each moment, until the list is full.
    QList<CapturedCommitment> proposals;
    QSet<std::pair<qsizetype, qint64>> seen;
    ProposalWriter writer(text);
    for (const DateMatch &match : std::as_const(matches)) {
        if (proposals.size() == maximumProposals)
            break;
        Proposal proposal = writer.write(match);
        const std::pair key { proposal.titleNumber, proposal.commitment.date.toMSecsSinceEpoch() };
        if (!seen.contains(key)) {
            seen.insert(key);
            proposal.commitment.id = QUuid::createUuid();
            proposals.append(std::move(proposal.commitment));
        }
    }
    return proposals;
}

} // namespace CommitmentCapture
