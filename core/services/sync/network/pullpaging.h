#pragma once

#include "core/services/sync/network/httpexchange.h"
#include "core/services/sync/syncresult.h"

#include <QByteArray>
#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <optional>

// How the network back ends page through the change rows: pages of a fixed number of rows, a
// reply cap that such a page needs, and a bound on one pull so that a server that never runs dry
// cannot keep a pass going; the rest follows in the next pass, from the cursor reached. A push
// goes in pages too, each a request the server finishes well within a statement timeout.
namespace PullPaging {
inline constexpr qsizetype rowsPerPush = 500;
inline constexpr int rowsPerPage = 1000;
inline constexpr int pagesPerPull = 10;
inline constexpr qsizetype changesPerPull = qsizetype(rowsPerPage) * pagesPerPull;
// A row holds a record's payload, a few kilobytes even for a task with long notes; a page may use
// this much per row on average.
inline constexpr qint64 bytesPerRow = 16 * 1024;
inline constexpr qint64 pageReplyBytes = rowsPerPage * bytesPerRow;

// The number of rows to ask for again after a page of this many failed so: half as many where its
// reply was too large, down to one row, which the servers bound well below the reply cap; none
// for any other failure, or when one row was asked for already.
[[nodiscard]] std::optional<int> smallerPage(const SyncBackendError &failure, int rows);

// The rows of one page: a JSON array of at most a page of objects. Anything else (no JSON, cut
// short, no array, more rows than asked for) fails the pull, so that nothing is skipped.
[[nodiscard]] SyncResult<QList<QJsonObject>> rows(const QByteArray &body);

// The rows of one page, asked for by `ask(pageRows)` and asked for again with fewer rows while
// the reply is too large to take; pageRows keeps the size that was taken, for the pages after it.
template<typename Ask> QCoro::Task<SyncResult<QList<QJsonObject>>> page(int &pageRows, Ask ask)
{
    for (;;) {
        const SyncResult<HttpReply> reply = co_await ask(pageRows);
        if (reply.isOk())
            co_return rows(reply.value().body);
        const std::optional<int> smaller = smallerPage(reply.error(), pageRows);
        if (!smaller)
            co_return reply.error();
        pageRows = *smaller;
    }
}
} // namespace PullPaging
