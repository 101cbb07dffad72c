/*
 * Turns waiting requests into a versioned JSON document and back. Writing encodes the whole list
 * and replaces the file in one step. Reading decodes entry by entry, so a bad entry costs only
 * itself, and trouble is reported in the returned contents. When the document or an entry can't be
 * decoded, keepCopy() sets the file aside, and if that fails needsCopy tells the caller to hold
 * back its next write.
 */
#include "platform/notifications/pendingnotificationfile.h"

#include "platform/atomicfile.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/privatefolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace {
// Compared for equality on reading: a file with another number, or none, is treated as unreadable
// as a whole.
constexpr int fileVersion = 1;

// Instants as text: JSON numbers lose integers beyond 2^53.
QString instantText(const QDateTime &instant)
{
    return QString::number(instant.toMSecsSinceEpoch());
}

// Takes only text: a JSON number, a missing value or digits beyond 64 bits give no instant. The
// result is in UTC, whatever zone the instant was written from.
std::optional<QDateTime> instantOf(const QJsonValue &value)
{
    bool ok = false;
    const qint64 msecs = value.toString().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    static const QTimeZone utc = QTimeZone::utc();
    return QDateTime::fromMSecsSinceEpoch(msecs, utc);
}

// Optional parts are left out when unset, and decode() tells unset from damaged by whether the key
// is there.
QJsonObject encode(const PendingNotification &entry)
{
    const NotificationRequest &request = entry.request;
    QJsonObject object { { u"id"_s, request.identifier },
                         { u"title"_s, request.title },
                         { u"body"_s, request.body },
                         { u"sound"_s, request.playsSound },
                         { u"category"_s, request.categoryIdentifier },
                         { u"userInfo"_s, QJsonObject::fromVariantMap(request.userInfo) },
                         { u"next"_s, instantText(entry.nextFire) } };
    if (request.fireDate)
        object.insert(u"at"_s, instantText(*request.fireDate));
    if (request.repeats) {
        QJsonObject repeats { { u"hour"_s, request.repeats->hour }, { u"minute"_s, request.repeats->minute } };
        if (request.repeats->weekday)
            repeats.insert(u"weekday"_s, *request.repeats->weekday);
        object.insert(u"repeats"_s, repeats);
    }
    return object;
}

// Refuses an entry that could not be scheduled or addressed; other missing fields fall back to
// defaults.
std::optional<PendingNotification> decode(const QJsonValue &value)
{
    const QJsonObject object = value.toObject();
    const QString identifier = object.value(u"id"_s).toString();
    const auto next = instantOf(object.value(u"next"_s));
    if (identifier.isEmpty() || !next)
        return std::nullopt;
    PendingNotification entry;
    entry.nextFire = *next;
    NotificationRequest &request = entry.request;
    request.identifier = identifier;
    request.title = object.value(u"title"_s).toString();
    request.body = object.value(u"body"_s).toString();
    // A missing or mistyped value plays the sound, the same default as in NotificationRequest.
    request.playsSound = object.value(u"sound"_s).toBool(true);
    request.categoryIdentifier = object.value(u"category"_s).toString();
    request.userInfo = object.value(u"userInfo"_s).toObject().toVariantMap();
    // A date that is present but unreadable rejects the entry; left unset, it would turn a dated
    // request into one without a date.
    if (object.contains(u"at"_s)) {
        request.fireDate = instantOf(object.value(u"at"_s));
        if (!request.fireDate)
            return std::nullopt;
    }
    if (object.contains(u"repeats"_s)) {
        const QJsonObject repeats = object.value(u"repeats"_s).toObject();
        // Missing numbers become -1, which is out of range, so NotificationSchedule::nextMatch()
        // finds no match. A default of 0 would pass as midnight.
        RepeatingTime time { repeats.value(u"hour"_s).toInt(-1), repeats.value(u"minute"_s).toInt(-1), {} };
        // A damaged weekday also becomes -1 and not none, since none would mean every day.
        if (repeats.contains(u"weekday"_s))
            time.weekday = repeats.value(u"weekday"_s).toInt(-1);
        request.repeats = time;
    }
    return entry;
}
} // namespace

bool PendingNotificationFile::keepCopy(const QString &path)
{
    const QFileInfo info(path);
    // Only the last suffix is split off, so a.b.json gives a name that starts with a.b.unreadable-
    // and still ends in .json. The milliseconds keep copies made in quick succession apart.
    const QString copy = info.dir().filePath(u"%1.unreadable-%2.%3"_s.arg(
        info.completeBaseName(), Clock::now().toString(u"yyyyMMdd-HHmmss-zzz"_s), info.suffix()));
    if (const FileWriteStatus copied = AtomicFile::copy(path, copy); !copied.isOk()) {
        qCWarning(lcNotifications).noquote()
            << "cannot keep a copy of the unreadable notification file:" << copied.error();
        return false;
    }
    qCWarning(lcNotifications) << "kept the unreadable notification file as" << copy;
    return true;
}

PendingNotificationFile::Contents PendingNotificationFile::read(const QString &path)
{
    Contents contents;
    QFile file(path);
    // Not an error: before the first write there is no file.
    if (!file.exists())
        return contents;
    if (!file.open(QIODevice::ReadOnly)) {
        contents.error = u"cannot read %1: %2"_s.arg(path, file.errorString());
        return contents;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    const QJsonObject root = document.object();
    // For anything but an object, document.object() is empty and the version reads as 0, so the
    // checks can share one branch.
    if (!document.isObject() || root.value(u"version"_s).toInt() != fileVersion) {
        contents.error = u"unreadable notification file %1: %2"_s.arg(
            path, document.isObject() ? u"unknown version"_s : parseError.errorString());
        contents.needsCopy = !keepCopy(path);
        return contents;
    }
    // An unknown zone name gives an invalid QTimeZone, without an error; the entries are still
    // read.
    contents.timeZone = QTimeZone(root.value(u"timeZone"_s).toString().toUtf8());
    const QJsonArray entries = root.value(u"pending"_s).toArray();
    contents.pending.reserve(entries.size());
    qsizetype skipped = 0;
    for (const auto &value : entries) {
        if (auto entry = decode(value))
            contents.pending.append(std::move(*entry));
        else
            ++skipped;
    }
    // One copy serves however many entries were skipped. It is made before returning because the
    // next write holds only the entries that were decoded.
    if (skipped > 0) {
        contents.error = u"skipped %1 unreadable entries of %2"_s.arg(skipped).arg(path);
        contents.needsCopy = !keepCopy(path);
    }
    return contents;
}

// Replaces the whole file, so the list must hold every request that is to survive, not just the
// changed ones.
bool PendingNotificationFile::write(const QString &path, const QList<PendingNotification> &pending,
                                    const QTimeZone &timeZone)
{
    QJsonArray entries;
    for (const PendingNotification &entry : pending)
        entries.append(encode(entry));
    const QJsonObject root { { u"version"_s, fileVersion },
                             { u"timeZone"_s, QString::fromUtf8(timeZone.id()) },
                             { u"pending"_s, entries } };
    // The folder has to exist before the atomic write can put a file in it.
    PrivateFolder::ensure(QFileInfo(path).absolutePath());
    const FileWriteStatus written = AtomicFile::write(path, QJsonDocument(root).toJson(QJsonDocument::Compact));
    if (!written.isOk())
        qCWarning(lcNotifications).noquote() << written.error();
    return written.isOk();
}
