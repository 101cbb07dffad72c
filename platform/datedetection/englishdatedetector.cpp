/*
 * Answers an invalid reference moment with no matches; otherwise a reader made for this one call
 * does the work.
 */
#include "platform/datedetection/englishdatedetector.h"

#include "platform/datedetection/englishdatereader.h"

QList<DateMatch> EnglishDateDetector::scan(QStringView text, const QDateTime &referenceDate,
                                           const Calendar &calendar) const
{
    if (!referenceDate.isValid())
        return {};
    return EnglishDateReader(text, referenceDate, calendar).readAll();
}
