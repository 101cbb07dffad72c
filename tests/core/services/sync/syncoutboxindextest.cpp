/*
 * Checks that one index object over the change-log rows keeps giving right answers while rows are
 * added and removed behind it. Each case empties the outbox, lets a new index read once, changes
 * the rows through the context and reads again through the same index. Rows kept from the first
 * read would therefore show up as a wrong list. Lists are compared by row pointer and by order, so
 * equal-looking rows from different inserts do not match.
 */
#include "core/services/sync/syncoutboxindex.h"

#include "core/models/changelogentry.h"
#include "tests/support/printers.h"
#include "tests/support/servicesfixture.h"

#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
class SyncOutboxIndexTest : public ServicesFixture {
protected:
    SyncOutboxIndexTest() { startFromEmptyOutbox(); }

    ChangeLogEntry *record(const QUuid &id, const QString &kind = u"task"_s)
    {
        return context().insert(new ChangeLogEntry(kind, id, u"upsert"_s, std::nullopt));
    }
    void removeOutbox()
    {
        // A failed fetch counts as no rows, so the loop then removes nothing.
        for (ChangeLogEntry *row : context().fetch<ChangeLogEntry>().valueOr({}))
            context().remove(row);
    }
};
} // namespace

TEST_F(SyncOutboxIndexTest, EachReadSeesTheRowsRecordedAndRemovedSinceTheLast)
{
    // The index has read rows a, b and c of one task, between a comment row of the same id and a
    // row of another task; then the outbox changes.
    struct Case {
        const char *name;
        std::function<QList<ChangeLogEntry *>(QList<ChangeLogEntry *> taken)> change; // the rows left
    };
    const Case cases[] = {
        { "a row recorded", [&](QList<ChangeLogEntry *> taken) { return taken << record(taken.first()->entityID()); } },
        { "the last row removed",
          [&](QList<ChangeLogEntry *> taken) {
              context().remove(taken.takeLast());
              return taken;
          } },
        { "an earlier row removed and one recorded",
          [&](QList<ChangeLogEntry *> taken) {
              context().remove(taken.takeFirst());
              // After takeFirst, first() is the former second row, which carries the same task id.
              return taken << record(taken.first()->entityID());
          } },
        { "all removed and as many recorded again",
          [&](const QList<ChangeLogEntry *> &taken) {
              const QUuid id = taken.first()->entityID();
              removeOutbox();
              record(id, u"comment"_s);
              // Five rows went and five come back, three of them for this task, so the row count
              // alone does not reveal the change.
              QList<ChangeLogEntry *> again { record(id), record(id), record(id) };
              record(QUuid::createUuid());
              return again;
          } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        removeOutbox();
        SyncOutboxIndex index(context());
        const QUuid id = QUuid::createUuid();
        record(id, u"comment"_s);
        const QList<ChangeLogEntry *> taken { record(id), record(id), record(id) };
        record(QUuid::createUuid());
        ASSERT_EQ(index.rowsOf(u"task"_s, id), taken);

        const QList<ChangeLogEntry *> left = c.change(taken);

        EXPECT_EQ(index.rowsOf(u"task"_s, id), left);
        EXPECT_EQ(index.rowsOf(u"comment"_s, id).size(), 1);
    }
}
