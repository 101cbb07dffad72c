/*
 * Packs the source's own id and an occurrence's start into one string and takes either part out
 * again.
 */
#include "core/services/calendar/calendartransfer.h"

using namespace Qt::StringLiterals;

namespace {
const QString separator = u"::"_s;
}

QString CalendarOccurrence::externalID(const QString &base, const QDateTime &occurrence)
{
    // Whole seconds, the fraction dropped toward zero, also before 1970.
    const qint64 milliseconds = occurrence.toMSecsSinceEpoch();
    // Division drops the fraction toward zero: -1500 ms gives -1, not -2.
    return base + separator + QString::number(milliseconds / 1000);
}

QString CalendarOccurrence::baseID(const QString &externalID)
{
    const qsizetype at = externalID.indexOf(separator);
    return at < 0 ? externalID : externalID.left(at);
}

QDateTime CalendarOccurrence::occurrenceStart(const QString &externalID)
{
    const qsizetype at = externalID.indexOf(separator);
    // An id without the separator gives an invalid date, as does one whose tail is no whole
    // number.
    if (at < 0)
        return {};
    bool ok = false;
    const qint64 seconds = externalID.mid(at + separator.size()).toLongLong(&ok);
    return ok ? QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC) : QDateTime();
}
