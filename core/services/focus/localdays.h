#pragma once

#include <QDate>
#include <QDateTime>

class Calendar;

// The local day and hour of instants, keeping the bounds of the last day found, so that a run of
// instants on one day (sessions in the order they were recorded) costs a comparison each rather
// than a time-zone conversion.
class LocalDays {
public:
    explicit LocalDays(const Calendar &calendar);

    [[nodiscard]] QDate dateOf(const QDateTime &instant);
    // 0 to 23.
    [[nodiscard]] int hourOf(const QDateTime &instant);

private:
    void locate(const QDateTime &instant);

    const Calendar &m_calendar;
    QDate m_date;
    qint64 m_startMs = 0;
    qint64 m_endMs = 0;
    // The day has 24 hours, so its hours count evenly from its start.
    bool m_regular = false;
};
