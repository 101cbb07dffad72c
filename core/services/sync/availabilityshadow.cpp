/*
 * Picks the tasks that need a shadow, derives the shadow's id and encodes its record. The payload
 * does not ask wants first, so a task that is done or trashed can still be encoded, with that
 * state carried over.
 */
#include "core/services/sync/availabilityshadow.h"

#include "core/models/taskitem.h"
#include "core/services/records/recordcopy.h"
#include "core/services/records/syncjson.h"

#include <QCryptographicHash>

using namespace Qt::StringLiterals;

bool AvailabilityShadow::wants(const TaskItem &task)
{
    return task.sharesAvailability() && !task.isShared() && task.dueDate() && !task.isCompleted() && !task.isInTrash();
}

QUuid AvailabilityShadow::shadowID(const QUuid &taskID)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(taskID.toRfc4122());
    hash.addData(QByteArrayView("zelto.availability.shadow"));
    QByteArray bytes = hash.result().left(16);
    // The hash's first 16 bytes become the id, with the version 5 and variant bits of a UUID
    // forced in: 0xAB in byte 6 turns into 0x5B, 0xFF in byte 8 into 0xBF.
    bytes[6] = char((uchar(bytes[6]) & 0x0F) | 0x50);
    bytes[8] = char((uchar(bytes[8]) & 0x3F) | 0x80);
    return QUuid::fromRfc4122(bytes);
}

std::optional<QByteArray> AvailabilityShadow::payload(const TaskItem &task)
{
    const RecordDTO::Task own = RecordCopy::from(task);
    // Starts from a blank record, so a field not copied below stays at its default and does not
    // travel.
    RecordDTO::Task shadow;
    shadow.id = shadowID(task.id());
    shadow.title = u"Busy"_s;
    shadow.isCompleted = own.isCompleted;
    shadow.completedAt = own.completedAt;
    shadow.wontDo = own.wontDo;
    shadow.createdAt = own.createdAt;
    shadow.modifiedAt = own.modifiedAt;
    shadow.dueDate = own.dueDate;
    shadow.hasDueTime = own.hasDueTime;
    shadow.durationMinutes = own.durationMinutes;
    shadow.estimatedPomos = own.estimatedPomos;
    shadow.isInTrash = own.isInTrash;
    shadow.deletedAt = own.deletedAt;
    shadow.isShared = true;
    shadow.availabilityOnly = true;
    shadow.availabilitySourceID = task.id();
    return SyncJson::encode(shadow);
}
