#include "tests/support/printers.h"

#include "core/services/sync/sessionrestore.h"

#include <ostream>

void PrintTo(const QString &value, std::ostream *os)
{
    *os << '"' << value.toStdString() << '"';
}

void PrintTo(const QByteArray &value, std::ostream *os)
{
    *os << "bytes(" << value.toHex().toStdString() << ')';
}

void PrintTo(const QDate &value, std::ostream *os)
{
    *os << value.toString(Qt::ISODate).toStdString();
}

void PrintTo(const QDateTime &value, std::ostream *os)
{
    *os << (value.isValid() ? value.toUTC().toString(Qt::ISODateWithMs).toStdString() : std::string("invalid"));
}

void PrintTo(const QUuid &value, std::ostream *os)
{
    *os << value.toString(QUuid::WithoutBraces).toStdString();
}

void PrintTo(const SessionRestore &value, std::ostream *os)
{
    if (!value.session) {
        *os << "no session";
        return;
    }
    *os << (value.outage ? "kept " : "confirmed ") << value.session->email.toStdString() << ' '
        << value.session->accountID.toString(QUuid::WithoutBraces).toStdString();
    if (value.outage)
        *os << " (" << value.outage->localizedDescription().toStdString() << ')';
}
