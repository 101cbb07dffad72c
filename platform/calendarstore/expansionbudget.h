#pragma once

#include <QtGlobal>

// What one read of a calendar may expand in total, shared by all of its files, so that a few
// hostile series cannot take the memory and minutes of the whole machine. A read that reaches a
// bound keeps what it found until then, and says so.
class ExpansionBudget {
public:
    // A series is read no further than this many occurrences from the start of the window.
    static constexpr qsizetype maxOccurrencesPerSeries = 100'000;
    // Occurrences one read keeps at most, over all series of the calendar.
    static constexpr qsizetype maxOccurrences = 200'000;
    // Steps of recurrence rules one read may take, inside and before the window.
    static constexpr qint64 maxSteps = 2'000'000;

    // Takes one step of a rule; false once the steps are spent.
    [[nodiscard]] bool takeStep() { return take(m_steps, maxSteps); }
    // Takes one kept occurrence; false once the occurrences are spent.
    [[nodiscard]] bool takeOccurrence() { return take(m_occurrences, maxOccurrences); }
    [[nodiscard]] qsizetype occurrencesLeft() const { return maxOccurrences - m_occurrences; }
    // Notes that a series was cut at a bound.
    void noteCut() { m_wasCut = true; }

    // Whether a bound cut the read short, so some occurrences of the window are missing.
    [[nodiscard]] bool wasCut() const { return m_wasCut; }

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

    qint64 m_steps = 0;
    qsizetype m_occurrences = 0;
    bool m_wasCut = false;
};
