/*
 * Decides what follows a page of change rows: a retry with fewer rows, the rows themselves, or an
 * error.
 */
#include "core/services/sync/network/pullpaging.h"

#include "core/services/sync/network/jsonreplies.h"

#include <QCoreApplication>

std::optional<int> PullPaging::smallerPage(const SyncBackendError &failure, int rows)
{
    // Halves rounding down, so 1000 goes through 500, 250, 125, 62, 31, 15, 7 and 3 to 1.
    return failure.isOverLong() && rows > 1 ? std::optional(rows / 2) : std::nullopt;
}

SyncResult<QList<QJsonObject>> PullPaging::rows(const QByteArray &body)
{
    std::optional<QList<QJsonObject>> rows = JsonReplies::objects(body);
    if (!rows || rows->size() > rowsPerPage)
        return SyncBackendError::network(QCoreApplication::translate(
            "PullPaging", "The sync server sent changes that couldn't be read — they'll be fetched again."));
    return std::move(*rows);
}
