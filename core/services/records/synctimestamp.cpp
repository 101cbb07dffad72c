/*
 * Writes instants as UTC text and reads such text back, checking its shape by pattern before Qt
 * judges whether the date and time exist.
 */
#include "core/services/records/synctimestamp.h"

#include <QRegularExpression>
#include <QTimeZone>

using namespace Qt::StringLiterals;

QString SyncTimestamp::formatFractional(const QDateTime &date)
{
    return date.toUTC().toString(u"yyyy-MM-dd'T'HH:mm:ss.zzz'Z'"_s);
}

QString SyncTimestamp::formatPlain(const QDateTime &date)
{
    return date.toUTC().toString(u"yyyy-MM-dd'T'HH:mm:ss'Z'"_s);
}

std::optional<QDateTime> SyncTimestamp::parse(QStringView text)
{
    // Qt's ISO reader also takes bare dates and times without a zone; the wire form needs both.
    static const QRegularExpression form(
        u"^\\d{4}-\\d{2}-\\d{2}[T ]\\d{2}:\\d{2}:\\d{2}(\\.\\d+)?(Z|[+-]\\d{2}:\\d{2})$"_s);
    if (!form.match(text.toString()).hasMatch())
        return std::nullopt;
    QString normalised = text.toString();
    // The pattern fixes the separator at index 10, after the ten characters of the date.
    // "2025-03-14 10:26:53+01:00" thus reads as 09:26:53 UTC.
    normalised[10] = u'T';
    const QDateTime date = QDateTime::fromString(normalised, Qt::ISODateWithMs);
    if (!date.isValid())
        return std::nullopt;
    return date.toUTC();
}
