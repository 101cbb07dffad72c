#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QtGlobal>
#include <algorithm>
#include <optional>
#include <utility>

// What one series may still expand while it is read: its share of the read's budget.
class SeriesAllowance {
public:
    SeriesAllowance(qsizetype occurrences, qint64 steps)
        : m_occurrences(occurrences)
        , m_steps(steps)
    {
    }

    // Takes one step of a rule; false once the steps are spent.
    [[nodiscard]] bool takeStep() { return take(m_stepsTaken, m_steps); }
    // Takes one kept occurrence; false once the occurrences are spent.
    [[nodiscard]] bool takeOccurrence() { return take(m_occurrencesTaken, m_occurrences); }
    [[nodiscard]] qsizetype occurrencesLeft() const { return m_occurrences - m_occurrencesTaken; }
    // Notes that the series was cut at a bound.
    void noteCut() { m_wasCut = true; }

    [[nodiscard]] bool wasCut() const { return m_wasCut; }
    [[nodiscard]] qsizetype occurrencesTaken() const { return m_occurrencesTaken; }
    [[nodiscard]] qint64 stepsTaken() const { return m_stepsTaken; }

private:
    template<typename Count> [[nodiscard]] bool take(Count &taken, Count bound)
    {
        if (taken >= bound) {
            m_wasCut = true;
            return false;
        }
        ++taken;
        return true;
    }

    qsizetype m_occurrences;
    qint64 m_steps;
    qsizetype m_occurrencesTaken = 0;
    qint64 m_stepsTaken = 0;
    bool m_wasCut = false;
};

// What one read may expand in total, over every calendar, file and series it reads, so that a few
// hostile series can neither take the memory and minutes of the whole machine nor the place of
// the other events. Each series gets an equal share of what is left when its turn comes (never
// more than a series' own cap), and keeps the occurrences nearest the focus first. A series cut
// at its share is named, so that a second pass can hand it what the others left over.
class ExpansionBudget {
public:
    // A series is read no further than this many occurrences.
    static constexpr qsizetype maxOccurrencesPerSeries = 100'000;
    // Occurrences one read keeps at most, over all of its series.
    static constexpr qsizetype maxOccurrences = 200'000;
    // Steps of recurrence rules one read may take, inside and before the window.
    static constexpr qint64 maxSteps = 2'000'000;

    // A series that was cut, with what it spent.
    struct CutSeries {
        QByteArray uid;
        qsizetype occurrences = 0;
        qint64 steps = 0;
    };

    // The whole budget, for about `seriesCount` series (at least one); occurrences nearest the
    // focus are kept first, and from the window's start on without one.
    explicit ExpansionBudget(qsizetype seriesCount = 1, const QDateTime &focus = {})
        : ExpansionBudget(maxOccurrences, maxSteps, seriesCount, focus)
    {
    }
    ExpansionBudget(qsizetype occurrences, qint64 steps, qsizetype seriesCount, const QDateTime &focus)
        : m_occurrencesLeft(occurrences)
        , m_stepsLeft(steps)
        , m_sharesLeft(std::max<qsizetype>(1, seriesCount))
        , m_focus(focus)
    {
    }

    [[nodiscard]] const QDateTime &focus() const { return m_focus; }

    // Only these series are read from now on: a second pass over series known to be cut, which
    // are then taken nearest the focus first at once. Every series is read without it.
    void restrictTo(const QSet<QByteArray> &uids) { m_only = uids; }
    [[nodiscard]] bool covers(const QByteArray &uid) const { return !m_only || m_only->contains(uid); }
    [[nodiscard]] bool isSecondPass() const { return m_only.has_value(); }

    // The share of the series whose turn it is.
    [[nodiscard]] SeriesAllowance allowance() const
    {
        return { std::min(maxOccurrencesPerSeries, m_occurrencesLeft / m_sharesLeft), m_stepsLeft / m_sharesLeft };
    }
    // What the series spent of its share; a cut series is remembered.
    void spend(const QByteArray &uid, const SeriesAllowance &used)
    {
        m_occurrencesLeft -= used.occurrencesTaken();
        m_stepsLeft -= used.stepsTaken();
        m_sharesLeft = std::max<qsizetype>(1, m_sharesLeft - 1);
        if (used.wasCut()) {
            m_wasCut = true;
            m_cut.append({ uid, used.occurrencesTaken(), used.stepsTaken() });
        }
    }

    // Whether a bound cut some series short, so some occurrences of the window are missing.
    [[nodiscard]] bool wasCut() const { return m_wasCut; }
    [[nodiscard]] qsizetype occurrencesLeft() const { return m_occurrencesLeft; }
    [[nodiscard]] qint64 stepsLeft() const { return m_stepsLeft; }
    // The series cut since the last call.
    [[nodiscard]] QList<CutSeries> takeCutSeries() { return std::exchange(m_cut, {}); }

private:
    qsizetype m_occurrencesLeft;
    qint64 m_stepsLeft;
    qsizetype m_sharesLeft;
    QDateTime m_focus;
    std::optional<QSet<QByteArray>> m_only;
    QList<CutSeries> m_cut;
    bool m_wasCut = false;
};
