/*
 * Stores the progress of a reset as a small JSON object with three members and judges from it
 * whether the store's part is done. Reading accepts all three members or none, so a damaged marker
 * never yields a half-filled progress.
 */
#include "core/services/backup/resetprogress.h"

#include "core/models/tasklist.h"
#include "platform/jsoncoding.h"
#include "platform/store/modelcontext.h"

#include <QFile>
#include <QJsonArray>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
const QString listsBeforeKey = u"listsBefore"_s;
const QString storeErasedKey = u"storeErased"_s;
const QString preferencesResetKey = u"preferencesReset"_s;
} // namespace

bool ResetProgress::hasErased(const ModelContext &context) const
{
    if (storeErased)
        return true;
    // The empty check matters because none_of is true for an empty range: a marker that named no
    // lists would otherwise count as proof of an erase. With lists A and B recorded, finding B
    // alone gives false; lists added since are not looked at.
    return !listsBefore.isEmpty() && std::ranges::none_of(listsBefore, [&context](const QUuid &id) {
        return context.find<TaskList>(id) != nullptr;
    });
}

ResetProgress ResetProgress::read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const std::optional<QJsonObject> object = JsonCoding::parseObject(file.readAll());
    if (!object)
        return {};
    StrictJsonReader reader(*object);
    ResetProgress progress { reader.uuids(listsBeforeKey), reader.boolean(storeErasedKey),
                             reader.boolean(preferencesResetKey) };
    return reader.isOk() ? progress : ResetProgress();
}

FileWriteStatus ResetProgress::write(const QString &path) const
{
    const QJsonObject object { { listsBeforeKey, JsonCoding::toArray(listsBefore) },
                               { storeErasedKey, storeErased },
                               { preferencesResetKey, preferencesReset } };
    return AtomicFile::write(path, JsonCoding::toCompactBytes(object));
}
