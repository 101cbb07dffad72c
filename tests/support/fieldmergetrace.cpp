// What a run prints step by step where QUORVALE_FIELD_MERGE_TRACE is set, so that a seed can be
// followed without adding prints: "1" prints every step, edit and delete; a record's id prints
// those too and, after every step, that record and its outbox rows as each installation holds them.
#include "core/models/changelogentry.h"
#include "platform/uuidtext.h"
#include "tests/support/fieldmergesimulation.h"
#include "tests/support/storedrecords.h"

#include <QDebug>

using namespace Qt::StringLiterals;

namespace {
// Missing bytes print as "-", so they stay apart from an empty array, which prints as nothing.
QString textOf(const std::optional<QByteArray> &bytes)
{
    return bytes ? QString::fromUtf8(*bytes) : u"-"_s;
}

// Flags print only when set, with their time where they carry one: a synced row sent at 5000 shows
// "[synced, sent 5000]", and a row without flags "[]".
QString rowText(const ChangeLogEntry &row)
{
    QStringList flags;
    if (row.synced())
        flags.append(u"synced"_s);
    if (row.isLocalEdit())
        flags.append(u"local"_s);
    if (row.sentAt())
        flags.append(u"sent %1"_s.arg(row.sentAt()->toMSecsSinceEpoch()));
    if (row.keptAside())
        flags.append(u"aside"_s);
    if (row.byPartner())
        flags.append(u"byPartner"_s);
    if (row.removedByUser())
        flags.append(u"removedByUser"_s);
    if (row.removedByOwner())
        flags.append(u"removedByOwner"_s);
    if (row.ownerEditedAt())
        flags.append(u"ownerEdited %1"_s.arg(row.ownerEditedAt()->toMSecsSinceEpoch()));
    // The flags, times and payload go into one arg() call, which fills its places in a single
    // pass: a "%5" inside the field times stays text instead of being filled with the payload.
    return u"%1 at %2 [%3] times %4 payload %5"_s.arg(row.operation())
        .arg(row.timestamp().toMSecsSinceEpoch())
        .arg(flags.join(u", "_s), textOf(row.fieldTimes()), textOf(row.payloadData()));
}
} // namespace

// Unset, empty or "0" leaves tracing off. "1" turns it on and, as it parses to a null id, names no
// record; a record's id does both.
FieldMergeSimulation::Trace FieldMergeSimulation::traceFromEnvironment()
{
    const QString named = qEnvironmentVariable("QUORVALE_FIELD_MERGE_TRACE");
    const QUuid record = QUuid::fromString(named);
    return { !named.isEmpty() && named != u"0", record.isNull() ? std::nullopt : std::optional(record), {}, {} };
}

void FieldMergeSimulation::traceStep(int step, int installation, const QString &what)
{
    if (!m_trace.on)
        return;
    qInfo().noquote() << u"step %1: installation %2 at %3: %4"_s.arg(step)
                             .arg(installation)
                             .arg(m_simulation.clock().now().toMSecsSinceEpoch())
                             .arg(what);
}

// With a record named, edits of other records are left out, while traceStep() still prints each
// step. Tied values are joined, as in "A or B".
void FieldMergeSimulation::traceEdit(const QUuid &id, const QString &field, const Edit &edit) const
{
    if (m_trace.on && (!m_trace.record || *m_trace.record == id))
        qInfo().noquote() << u"  edit %1 %2 = %3 at %4%5"_s
                                 .arg(UuidText::format(id), field, edit.values.join(u" or "_s))
                                 .arg(edit.madeAt)
                                 .arg(edit.byPartner ? u" by the partner"_s : QString());
}

void FieldMergeSimulation::traceDelete(const QUuid &id, qint64 at) const
{
    if (m_trace.on && (!m_trace.record || *m_trace.record == id))
        qInfo().noquote() << u"  delete %1 at %2"_s.arg(UuidText::format(id)).arg(at);
}

// Builds the whole text of each installation's copy and its rows, then compares it with the text
// kept from the call before. A change in one row therefore prints that installation's full block
// again, and installations that stayed the same print nothing.
void FieldMergeSimulation::traceRecord()
{
    if (!m_trace.record)
        return;
    // Only what changed since the last step, so that a long run reads as the record's history.
    for (int installation = 0; installation < m_simulation.installationCount(); ++installation) {
        const ModelContext &store = m_simulation.store(installation);
        QStringList values;
        if (const PersistentModel *held = findAny(store, *m_trace.record)) {
            for (const QString &field : fieldsOf(*held))
                values.append(u"%1 %2"_s.arg(field, valueOf(*held, field)));
        } else {
            values.append(u"not held"_s);
        }
        QStringList lines { u"    %1: %2"_s.arg(installation).arg(values.join(u", "_s)) };
        // Rows are matched by record id and not through the held copy, so rows that remain once
        // the record is gone still print under "not held".
        for (const ChangeLogEntry *row : storedRecords<ChangeLogEntry>(store)) {
            if (row->entityID() == *m_trace.record)
                lines.append(u"      row %1"_s.arg(rowText(*row)));
        }
        const QString printed = lines.join(u'\n');
        // An installation not printed yet reads as an empty string, which the text never equals,
        // so the first call prints each one.
        if (printed != m_trace.lastPrinted.value(installation))
            qInfo().noquote() << printed;
        m_trace.lastPrinted.insert(installation, printed);
    }
    // Reached only past the check above, which traceServed() relies on: it dereferences the
    // record's id without looking.
    traceServed();
}

void FieldMergeSimulation::traceServed()
{
    // What the cloud passes between the accounts, in its order: what the partner reads of the
    // account's changes and the account of the partner's.
    SimulatedCloud &cloud = m_simulation.cloud();
    const QUuid account = cloud.account().accountID;
    const std::optional<SyncSession> partner = cloud.partnerAccount();
    // Without a partner account the second reader gets a null id and is skipped below.
    for (const auto &[reader, name] : { std::pair(account, u"the account"_s),
                                        std::pair(partner ? partner->accountID : QUuid(), u"the partner"_s) }) {
        if (reader.isNull())
            continue;
        const QList<RemoteChange> served = cloud.readFromOthersBy(reader);
        // A reference into the hash, starting at 0 for a new reader, so the update after the loop
        // is stored. With 3 seen and 5 served, indexes 3 and 4 are looked at and the mark becomes
        // 5. Changes of other records count as seen too.
        qsizetype &seen = m_trace.served[reader];
        for (qsizetype index = seen; index < served.size(); ++index) {
            const RemoteChange &change = served.at(index);
            if (change.entityID == *m_trace.record)
                qInfo().noquote() << u"    served to %1: %2 stored at %3 by %4: %5"_s.arg(name, change.operation)
                                         .arg(change.updatedAt.toMSecsSinceEpoch())
                                         .arg(change.authorID == account ? u"the account"_s : u"the partner"_s,
                                              textOf(change.payload));
        }
        // The mark never goes down: should a list come back shorter, the entries below the mark
        // are not printed a second time.
        seen = std::max(seen, served.size());
    }
}
