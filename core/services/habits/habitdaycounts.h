#pragma once

#include "platform/localdates.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <optional>
#include <vector>

// A habit's check-ins counted per local day, built in one pass; every streak and figure of a
// habit reads its days from here instead of scanning the check-ins again.
class HabitDayCounts {
public:
    HabitDayCounts() = default;
    HabitDayCounts(const QList<QDateTime> &checkIns, const LocalDates &dates);

    [[nodiscard]] int count(QDate day) const;
    // The earliest day with a check-in; none without check-ins.
    [[nodiscard]] std::optional<QDate> earliestDay() const;
    // Days with at least one check-in.
    [[nodiscard]] QHash<QDate, int> toHash() const;

private:
    // Dense counts from m_firstDay on while the span is sane; a check-in dated centuries away
    // would make that array huge, so such spans are kept sparse instead.
    qint64 m_firstDay = 0;
    std::vector<int> m_dense;
    QHash<qint64, int> m_sparse;
    bool m_isDense = true;
};
