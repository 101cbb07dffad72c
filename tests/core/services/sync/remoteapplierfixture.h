/*
 * Builds remote changes and applies them to a test store, for tests of how pulled changes meet
 * local ones. A test makes a record, wraps it with upsert or deletion, and hands the batch to
 * apply; outboxRow plants the local history that the changes are weighed against. The store and
 * the outbox index outlive each apply call, so successive calls act like successive pulls.
 */
#pragma once

#include "core/models/changelogentry.h"
#include "core/models/syncconflict.h"
#include "core/services/records/recorddto.h"
#include "core/services/sync/changesetrecorder.h"
#include "core/services/sync/remoteapplier.h"
#include "core/services/sync/syncjson.h"
#include "core/services/sync/syncoutboxindex.h"
#include "core/services/sync/syncvocabulary.h"
#include "tests/support/servicesfixture.h"

// Applies pulled changes to the fixture's store as a pull does, from a partner or the user's
// other devices.
class RemoteApplierTest : public ServicesFixture {
protected:
    const QUuid me = QUuid::createUuid();
    const QUuid partner = QUuid::createUuid();
    SyncOutboxIndex outbox { context() };

    [[nodiscard]] RecordDTO::Task taskRecord(const QUuid &id, const QString &title) const
    {
        RecordDTO::Task task;
        task.id = id;
        task.title = title;
        task.createdAt = m_clock.now();
        task.modifiedAt = m_clock.now();
        // Shared, as a task must be for a partner's edits of it to count here.
        task.isShared = true;
        return task;
    }

    // The one edit time fills both the client's and the server's time of the change; a test that
    // needs them apart sets the field afterwards. Without an author the change names none.
    template<typename Record>
    [[nodiscard]] RemoteChange upsert(QStringView kind, const Record &record, const QDateTime &editTime,
                                      std::optional<QUuid> author = std::nullopt) const
    {
        return { kind.toString(), record.id, SyncOperation::upsert.toString(), SyncJson::encode(record), editTime, editTime,
                 std::nullopt,    author,    std::nullopt };
    }

    // Carries no payload. Unlike upsert, a missing author here means the partner, so a delete from
    // the user's own devices must pass me.
    [[nodiscard]] RemoteChange deletion(QStringView kind, const QUuid &id, const QDateTime &editTime,
                                        std::optional<QUuid> author = std::nullopt) const
    {
        return { kind.toString(),          id,          SyncOperation::remove.toString(), std::nullopt, editTime, editTime, std::nullopt,
                 author.value_or(partner), std::nullopt };
    }

    // As a pull applies them: nothing applied reaches the outbox.
    void apply(const QList<RemoteChange> &changes)
    {
        // Needs a name: an unnamed temporary would end before the batch is applied.
        ChangeSetRecorder::PullScope quiet(*m_engine.changeSetRecorder());
        // A failed ASSERT leaves only this helper, and the calling test runs on.
        ASSERT_TRUE(RemoteApplier(context(), me, outbox, m_settings).applyBatch(changes).isOk());
    }

    // Sets the time explicitly, so a row can be dated before or after the remote edit it is to
    // meet.
    ChangeLogEntry *outboxRow(const QString &kind, const QUuid &id, const QDateTime &at, bool synced)
    {
        auto *entry = context().insert(new ChangeLogEntry(kind, id, SyncOperation::upsert.toString(), std::nullopt));
        entry->setTimestamp(at);
        entry->setSynced(synced);
        return entry;
    }

    [[nodiscard]] QList<SyncConflict *> conflicts() const { return context().fetch<SyncConflict>().valueOr({}); }
};
