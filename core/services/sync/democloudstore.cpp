/*
 * Works on whole JSON files: an operation loads a list, changes the copy in memory and writes it
 * back through writeBytes(), so the object holds nothing but the folder between calls. Reads go
 * through readArray() and a check of each row, and a row that does not decode sets its file aside
 * and yields an empty list. Changes enter the list through append(), which linkDemoPartner() uses
 * too; it fixes the time, the row id and the visibility that pull() filters by later. Signing up
 * or in also writes the session file, which storedSession() reads back.
 */
#include "core/services/sync/democloudstore.h"

#include "core/services/records/recorddto.h"
#include "core/services/records/syncjson.h"
#include "core/services/sync/syncvocabulary.h"
#include "core/support/blanks.h"
#include "core/support/graphemes.h"
#include "platform/atomicfile.h"
#include "platform/clock.h"
#include "platform/jsoncoding.h"
#include "platform/log.h"
#include "platform/privatefolder.h"
#include "platform/uuidtext.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QJsonDocument>
#include <QTimeZone>

using namespace Qt::StringLiterals;

namespace {
const QString accountsFile = u"accounts.json"_s;
const QString changesFile = u"changes.json"_s;
const QString sessionFile = u"session.json"_s;
const QString authorOnlyKey = u"authorOnly"_s;
const QString partnerEmail = u"tamsin@demo.quorvale.invalid"_s;
const QString partnerName = u"Tamsin Orlo"_s;
const QString partnerColor = u"FF2D55"_s;

QByteArray compact(const QJsonArray &array)
{
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

// Sorts after every earlier row id as text.
QString rowIDOf(qsizetype index)
{
    // Zero padding to twelve digits makes text order follow number order: 9 becomes 000000000009
    // and 10 becomes 000000000010, whereas a bare "10" would sort before "9".
    return u"%1"_s.arg(index, 12, 10, QLatin1Char('0'));
}
} // namespace

// Fixed, so that the partner's account row and announcement written in one launch are recognised
// in the next.
const QUuid DemoCloudStore::partnerID = QUuid::fromString(u"A1E47A1E-7654-4321-8000-000000000001"_s);

QJsonObject DemoCloudStore::StoredAccount::toJson() const
{
    QJsonObject object {
        { u"id"_s, UuidText::format(id) }, { u"email"_s, email }, { u"displayName"_s, displayName },
        { u"colorHex"_s, colorHex },       { u"salt"_s, salt },   { u"passwordHash"_s, passwordHash }
    };
    // Without a link the two partner keys are left out rather than written as null; fromJson()
    // reads both as optional.
    if (partnerID)
        object.insert(u"partnerID"_s, UuidText::format(*partnerID));
    if (partnerStatus)
        object.insert(u"partnerStatus"_s, *partnerStatus);
    return object;
}

std::optional<DemoCloudStore::StoredAccount> DemoCloudStore::StoredAccount::fromJson(const QJsonObject &object)
{
    StrictJsonReader r(object);
    // The values are placed by position, so their order must follow the members of StoredAccount.
    // The reader is asked once at the end whether it went well, so a half-read account does not
    // get out.
    StoredAccount account { r.uuid(u"id"_s),
                            r.string(u"email"_s),
                            r.string(u"displayName"_s),
                            r.string(u"colorHex"_s),
                            r.string(u"salt"_s),
                            r.string(u"passwordHash"_s),
                            r.optionalUuid(u"partnerID"_s),
                            r.optionalString(u"partnerStatus"_s) };
    return r.isOk() ? std::optional(account) : std::nullopt;
}

DemoCloudStore::DemoCloudStore(const QString &directory)
    : m_directory(directory)
{
    // A failure is logged and construction goes on; later writes report their own failure to the
    // caller.
    if (!PrivateFolder::ensure(directory))
        qCWarning(lcSync, "demo cloud folder %s could not be made", qUtf8Printable(directory));
}

QString DemoCloudStore::hash(const QString &password, const QString &salt)
{
    // The salt goes in front of the password and the digest is kept as hex text. signUp() stores
    // this form and signIn() compares with it, so changing either the order or the encoding locks
    // out the accounts already stored.
    return QString::fromLatin1(
        QCryptographicHash::hash((salt + password).toUtf8(), QCryptographicHash::Sha256).toHex());
}

SyncResult<SyncSession> DemoCloudStore::signUp(const QString &email, const QString &password,
                                               const QString &displayName)
{
    const QString key = email.toLower();
    if (Blanks::trimmed(email).isEmpty())
        return SyncBackendError::network(
            QCoreApplication::translate("DemoCloudStore", "Please enter an email address."));
    if (Graphemes::count(password) < 4)
        return SyncBackendError::network(
            QCoreApplication::translate("DemoCloudStore", "Choose a password with at least 4 characters."));
    QList<StoredAccount> accounts = loadAccounts();
    for (const StoredAccount &account : std::as_const(accounts)) {
        if (account.email.toLower() == key)
            return SyncBackendError::network(
                QCoreApplication::translate("DemoCloudStore", "An account with that email already exists."));
    }
    const QString salt = UuidText::format(QUuid::createUuid());
    const QString name = !displayName.isEmpty() ? displayName : email.section(u'@', 0, 0);
    // The two empty braces at the end leave partnerID and partnerStatus unset: a new account
    // starts unlinked.
    const StoredAccount account { QUuid::createUuid(), email, name, u"4772FA"_s, salt, hash(password, salt), {}, {} };
    accounts.append(account);
    const SyncSession session { account.id, email, name };
    // The accounts go first and the || stops at a failure, so no session is written for an account
    // that was not saved.
    if (!writeAccounts(accounts) || !writeSession(session))
        return SyncBackendError::network(
            QCoreApplication::translate("DemoCloudStore", "The demo cloud could not save the account."));
    return session;
}

SyncResult<SyncSession> DemoCloudStore::signIn(const QString &email, const QString &password)
{
    const QString key = email.toLower();
    const QList<StoredAccount> accounts = loadAccounts();
    const auto found = std::find_if(accounts.cbegin(), accounts.cend(),
                                    [&](const StoredAccount &account) { return account.email.toLower() == key; });
    if (found == accounts.cend())
        return SyncBackendError::network(
            QCoreApplication::translate("DemoCloudStore", "No account found for that email."));
    if (hash(password, found->salt) != found->passwordHash)
        return SyncBackendError::unauthorized();
    // Built from the stored row, so the session carries the email as it was spelled at sign-up,
    // not as typed now.
    const SyncSession session { found->id, found->email, found->displayName };
    if (!writeSession(session))
        return SyncBackendError::network(
            QCoreApplication::translate("DemoCloudStore", "The demo cloud could not save the session."));
    return session;
}

SyncResult<void> DemoCloudStore::append(const QList<RemoteChange> &changes)
{
    // Returns before any file is read or rewritten.
    if (changes.isEmpty())
        return {};
    QList<StoredChange> stored = loadChanges();
    const QList<StoredAccount> accounts = loadAccounts();
    // The last row is also the newest, because the loop below makes the times rise strictly.
    QDateTime last = stored.isEmpty() ? QDateTime() : stored.last().change.updatedAt;
    for (RemoteChange change : changes) {
        // The store's own clock orders the list, so a cursor never skips a change recorded
        // offline with an older device time.
        QDateTime now = Clock::now().toUTC();
        // If the last change is stamped 10:00:00.000 and the clock reads 09:59:58 or the same
        // millisecond, this one gets 10:00:00.001. The rise must be strict: pull() leaves out
        // changes whose time equals the cursor, so a second change with the same stamp could be
        // missed.
        if (last.isValid() && now <= last)
            now = last.addMSecs(1);
        // Must come before the next line, which overwrites the device's time. A client time that
        // is already set is kept.
        change.clientUpdatedAt = change.clientUpdatedAt.value_or(change.updatedAt);
        change.updatedAt = now;
        // The id is the position the change is about to take, so it has to be read before the
        // change is appended.
        change.rowID = rowIDOf(stored.size());
        // Judged against what is stored so far, including earlier changes of this same call, and
        // before the change is moved from. The answer is saved with the row, so a later edit of
        // the sharing does not alter who reads this one.
        const bool authorOnly = !readByOthers(stored, accounts, change);
        stored.append({ std::move(change), authorOnly });
        last = now;
    }
    // One write covers the whole call, so a failure keeps none of its changes.
    if (!writeChanges(stored))
        return SyncBackendError::network(
            QCoreApplication::translate("DemoCloudStore", "The demo cloud could not store the changes."));
    return {};
}

QList<RemoteChange> DemoCloudStore::pull(const std::optional<QDateTime> &since, const QUuid &author,
                                         const std::optional<QUuid> &device) const
{
    QList<RemoteChange> result;
    for (const auto &[change, authorOnly] : loadChanges()) {
        // Device ids decide when both sides have one, so a change made on a user's phone still
        // reaches the same user's laptop. Otherwise the author decides, and the author's own
        // changes are held back.
        const bool own = change.deviceID && device ? *change.deviceID == *device : change.authorID == author;
        // The cursor is exclusive: a change stamped exactly at the date counts as already read.
        // Author-only changes still pass to the author's other devices.
        if (own || (since && change.updatedAt <= *since) || (authorOnly && change.authorID != author))
            continue;
        result.append(change);
    }
    std::stable_sort(result.begin(), result.end(),
                     [](const RemoteChange &a, const RemoteChange &b) { return a.updatedAt < b.updatedAt; });
    return result;
}

// Writes the link on both account rows, then announces the partner's account as a change so that
// the owner's devices receive it on a pull. It can run again: the link is rewritten with the same
// values and the announcement is not repeated.
void DemoCloudStore::linkDemoPartner(const SyncSession &owner)
{
    QList<StoredAccount> accounts = loadAccounts();
    auto partner = std::find_if(accounts.begin(), accounts.end(),
                                [](const StoredAccount &account) { return account.id == partnerID; });
    if (partner != accounts.end()) {
        partner->partnerID = owner.accountID;
        partner->partnerStatus = u"active"_s;
    } else {
        accounts.append({ partnerID, partnerEmail, partnerName, partnerColor, {}, {}, owner.accountID, u"active"_s });
    }
    // Appending may have moved the rows, so the partner iterator must not be used from here on.
    for (StoredAccount &account : accounts) {
        if (account.id == owner.accountID) {
            account.partnerID = partnerID;
            account.partnerStatus = u"active"_s;
            break;
        }
    }
    // Without a saved link there is nothing to announce.
    if (!writeAccounts(accounts))
        return;
    // Looked up in the stored list rather than remembered, so a new launch does not announce the
    // partner twice.
    const QList<StoredChange> changes = loadChanges();
    const bool announced = std::any_of(changes.cbegin(), changes.cend(), [](const StoredChange &stored) {
        return stored.change.entityKind == SyncKind::account && stored.change.entityID == partnerID;
    });
    if (announced)
        return;
    RemoteChange announcement;
    announcement.entityKind = SyncKind::account.toString();
    announcement.entityID = partnerID;
    announcement.operation = SyncOperation::upsert.toString();
    announcement.payload =
        SyncJson::encode(RecordDTO::Account { partnerID, partnerEmail, partnerName, partnerColor, false });
    // append() replaces this with the store's time and keeps it as the client time.
    announcement.updatedAt = Clock::now();
    // No device id is set, so pull() goes by the author and hands the announcement to the owner's
    // devices.
    announcement.authorID = partnerID;
    if (!append({ announcement }).isOk())
        qCWarning(lcSync, "demo cloud: the partner's announcement could not be stored");
}

// Follows the link in two steps, from the owner's row to the partner's. An unknown owner, an owner
// without a link and a link to a row that is gone give the same "none"; a link without a status
// counts as active.
PartnerStatus DemoCloudStore::partnerStatus(const QUuid &owner) const
{
    const QList<StoredAccount> accounts = loadAccounts();
    const auto byID = [&accounts](const QUuid &id) {
        return std::find_if(accounts.cbegin(), accounts.cend(), [&id](const StoredAccount &a) { return a.id == id; });
    };
    const auto account = byID(owner);
    if (account == accounts.cend() || !account->partnerID)
        return { u"none"_s, std::nullopt };
    const auto partner = byID(*account->partnerID);
    if (partner == accounts.cend())
        return { u"none"_s, std::nullopt };
    return { account->partnerStatus.value_or(u"active"_s),
             SyncSession { partner->id, partner->email, partner->displayName } };
}

// A missing, unreadable or malformed session file gives no session, and unlike the two lists it is
// left in place.
std::optional<SyncSession> DemoCloudStore::storedSession() const
{
    QFile file(m_directory.filePath(sessionFile));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const auto object = JsonCoding::parseObject(file.readAll());
    return object ? SyncSession::fromJson(*object) : std::nullopt;
}

void DemoCloudStore::removeSession()
{
    QFile::remove(m_directory.filePath(sessionFile));
}

QList<DemoCloudStore::StoredAccount> DemoCloudStore::loadAccounts() const
{
    const QJsonArray array = readArray(accountsFile).value_or(QJsonArray());
    QList<StoredAccount> accounts;
    for (const auto &value : array) {
        const auto account = StoredAccount::fromJson(value.toObject());
        if (!account) {
            // One bad row rejects the whole file. Skipping just that row would lose it for good at
            // the next save, since saving rewrites the full list; under its new name the file
            // keeps its bytes.
            setAside(accountsFile);
            return {};
        }
        accounts.append(*account);
    }
    return accounts;
}

QList<DemoCloudStore::StoredChange> DemoCloudStore::loadChanges() const
{
    const QJsonArray array = readArray(changesFile).value_or(QJsonArray());
    QList<StoredChange> changes;
    for (const auto &value : array) {
        const QJsonObject object = value.toObject();
        // The flag sits beside the change's own fields in the same object. Absent means that
        // others may read the change, and any value other than a bool counts as damage.
        const QJsonValue authorOnly = object.value(authorOnlyKey);
        auto change = RemoteChange::fromJson(object);
        if (!change || !(authorOnly.isUndefined() || authorOnly.isBool())) {
            setAside(changesFile);
            return {};
        }
        changes.append({ std::move(*change), authorOnly.toBool() });
    }
    return changes;
}

bool DemoCloudStore::writeAccounts(const QList<StoredAccount> &accounts)
{
    QJsonArray array;
    for (const StoredAccount &account : accounts)
        array.append(account.toJson());
    return writeBytes(accountsFile, compact(array));
}

bool DemoCloudStore::writeChanges(const QList<StoredChange> &changes)
{
    QJsonArray array;
    for (const auto &[change, authorOnly] : changes) {
        QJsonObject object = change.toJson();
        // Written just for true, which matches loadChanges() reading an absent flag as false.
        if (authorOnly)
            object.insert(authorOnlyKey, true);
        array.append(object);
    }
    return writeBytes(changesFile, compact(array));
}

bool DemoCloudStore::writeSession(const SyncSession &session)
{
    return writeBytes(sessionFile, JsonCoding::toCompactBytes(session.toJson()));
}

std::optional<QJsonArray> DemoCloudStore::readArray(const QString &name) const
{
    QFile file(m_directory.filePath(name));
    // A missing file is the normal start and passes silently. One that exists but cannot be opened
    // is logged and left where it is, since its content may be intact.
    if (!file.exists())
        return std::nullopt;
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcSync, "demo cloud: %s cannot be read", qUtf8Printable(name));
        return std::nullopt;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    // Closed before setAside() renames it, because Windows refuses to rename a file that is open
    // this way.
    file.close();
    // Well-formed JSON with something other than an array at the top counts as damaged too.
    if (error.error != QJsonParseError::NoError || !document.isArray()) {
        setAside(name);
        return std::nullopt;
    }
    return document.array();
}

bool DemoCloudStore::writeBytes(const QString &name, const QByteArray &bytes)
{
    const FileWriteStatus written = AtomicFile::write(m_directory.filePath(name), bytes);
    if (!written.isOk())
        qCWarning(lcSync, "demo cloud: %s", qUtf8Printable(written.error()));
    return written.isOk();
}

void DemoCloudStore::setAside(const QString &name) const
{
    // Milliseconds in the stamp keep copies set aside shortly after one another apart.
    const QString stamp = Clock::now().toUTC().toString(u"yyyyMMdd-HHmmss-zzz"_s);
    const QString target = m_directory.filePath(name + u".damaged-"_s + stamp);
    // QFile::rename() does not replace an existing target; it returns false and the file stays
    // under its old name.
    if (QFile::rename(m_directory.filePath(name), target))
        qCWarning(lcSync, "demo cloud: %s could not be read and was set aside as %s", qUtf8Printable(name),
                  qUtf8Printable(QFileInfo(target).fileName()));
}
