#include "tests/support/printers.h"

#include "core/services/sync/syncstatus.h"

#include <QMetaEnum>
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

void PrintTo(const SyncStatus &value, std::ostream *os)
{
    *os << QMetaEnum::fromType<SyncStatus::Kind>().valueToKey(int(value.kind()));
    if (!value.message().isEmpty())
        *os << " \"" << value.message().toStdString() << '"';
}
