#include "core/services/sync/network/pullpaging.h"

#include "core/services/sync/network/jsonreplies.h"

#include <QCoreApplication>

SyncResult<QList<QJsonObject>> PullPaging::rows(const QByteArray &body)
{
    std::optional<QList<QJsonObject>> rows = JsonReplies::objects(body);
    if (!rows || rows->size() > rowsPerPage)
        return SyncBackendError::network(QCoreApplication::translate(
            "PullPaging", "The sync server sent changes that couldn't be read — they'll be fetched again."));
    return std::move(*rows);
}
