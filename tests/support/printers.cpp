/*
 * Writes Qt values and the application's sync and notification types as short text for test
 * failure messages. The overloads for structures build on the simpler ones: a pending notification
 * prints its request and then its next date, and a restore prints its session. Optional parts
 * appear only when they are set, so a missing part shows as missing text.
 */
#include "tests/support/printers.h"

#include "core/services/sync/sessionrestore.h"
#include "core/services/sync/syncstatus.h"
#include "platform/notifications/pendingnotificationfile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaEnum>
#include <ostream>

void PrintTo(const QString &value, std::ostream *os)
{
    *os << '"' << value.toStdString() << '"';
}

// Hex keeps unprintable bytes readable: a line feed after the letter A prints as bytes(410a).
void PrintTo(const QByteArray &value, std::ostream *os)
{
    *os << "bytes(" << value.toHex().toStdString() << ')';
}

void PrintTo(const QDate &value, std::ostream *os)
{
    *os << value.toString(Qt::ISODate).toStdString();
}

// Converted to UTC, so one instant held in two time zones prints the same text; milliseconds stay
// in, as two dates may differ only there.
void PrintTo(const QDateTime &value, std::ostream *os)
{
    *os << (value.isValid() ? value.toUTC().toString(Qt::ISODateWithMs).toStdString() : std::string("invalid"));
}

void PrintTo(const QUuid &value, std::ostream *os)
{
    *os << value.toString(QUuid::WithoutBraces).toStdString();
}

// A JSON array can't hold undefined and stores null in its place, so undefined is told apart by
// the original value. For true the array is [true], and cutting one character from each end leaves
// true.
void PrintTo(const QJsonValue &value, std::ostream *os)
{
    // Wrapped in an array, which the compact form writes for a value of any type.
    const QByteArray array = QJsonDocument(QJsonArray { value }).toJson(QJsonDocument::Compact);
    *os << (value.isUndefined() ? QByteArray("undefined") : array.mid(1, array.size() - 2)).toStdString();
}

void PrintTo(const SyncSession &value, std::ostream *os)
{
    *os << value.email.toStdString() << ' ' << value.accountID.toString(QUuid::WithoutBraces).toStdString();
}

void PrintTo(const SessionRestore &value, std::ostream *os)
{
    // The return guards the dereference of the session below.
    if (!value.session) {
        *os << "no session";
        return;
    }
    *os << (value.outage ? "kept " : "confirmed ");
    PrintTo(*value.session, os);
    if (value.outage)
        *os << " (" << value.outage->localizedDescription().toStdString() << ')';
}

void PrintTo(const SyncStatus &value, std::ostream *os)
{
    *os << QMetaEnum::fromType<SyncStatus::Kind>().valueToKey(int(value.kind()));
    if (!value.message().isEmpty())
        *os << " \"" << value.message().toStdString() << '"';
}

void PrintTo(const NotificationRequest &value, std::ostream *os)
{
    *os << '{' << value.identifier.toStdString() << " \"" << value.title.toStdString() << "\" \""
        << value.body.toStdString() << "\"";
    if (value.fireDate) {
        *os << " at ";
        PrintTo(*value.fireDate, os);
    }
    // Hour and minute are written without padding: a daily repeat at 9:05 reads "every day 9:5".
    if (value.repeats) {
        *os << " every "
            << (value.repeats->weekday ? "week on day " + std::to_string(*value.repeats->weekday) + " " : "day ")
            << value.repeats->hour << ':' << value.repeats->minute;
    }
    if (!value.categoryIdentifier.isEmpty())
        *os << " category " << value.categoryIdentifier.toStdString();
    if (!value.userInfo.isEmpty())
        *os << " info "
            << QJsonDocument(QJsonObject::fromVariantMap(value.userInfo)).toJson(QJsonDocument::Compact).toStdString();
    *os << (value.playsSound ? "" : " silent") << '}';
}

void PrintTo(const PendingNotification &value, std::ostream *os)
{
    PrintTo(value.request, os);
    *os << " next ";
    PrintTo(value.nextFire, os);
}
