/*
 * Makes and checks the signed tokens that stand for attached files. create() takes a file's
 * canonical path and stat() identity, writes them as JSON text and wraps that text with its
 * HMAC-SHA256 in an outer object encoded as Base64. resolve() goes the other way: it checks the
 * hash before using the path inside, then compares the recorded identity with what stat() reports
 * now. Both depend on the same key, which forInstall() and forKeyFile() load or create.
 */
#include "app/detail/attachmenttokens.h"

#include "platform/appgroupcontainer.h"
#include "platform/atomicfile.h"
#include "platform/log.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {
// A file as it was at one moment: device and inode tell which file it is, size and modified
// whether it was edited since.
struct Identity {
    QString path;
    qint64 device = 0;
    qint64 inode = 0;
    qint64 size = 0;
    qint64 modified = 0;
};

// The file's identity, following links; none when it can't be read.
std::optional<Identity> identify(const QString &path, struct stat &info)
{
    // The caller's info is filled too, so the mode it checks comes from the same stat() call as
    // the identity.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    // The time is kept in whole milliseconds: 12 s and 345678901 ns become 12345.
    return Identity { path, qint64(info.st_dev), qint64(info.st_ino), qint64(info.st_size),
                      qint64(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000 };
}

bool isSafeToOpen(const struct stat &info)
{
    // One execute bit, for owner, group or others, is enough to refuse: mode 0644 passes, 0744
    // does not. Directories and devices fail the first test.
    return S_ISREG(info.st_mode) && (info.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) == 0;
}

QByteArray fieldsOf(const Identity &identity)
{
    // Numbers are written as text so that all 64 bits survive, however a JSON reader treats large
    // numbers.
    const QJsonObject fields { { u"path"_s, identity.path },
                               { u"device"_s, QString::number(identity.device) },
                               { u"inode"_s, QString::number(identity.inode) },
                               { u"size"_s, QString::number(identity.size) },
                               { u"modified"_s, QString::number(identity.modified) } };
    return QJsonDocument(fields).toJson(QJsonDocument::Compact);
}

QByteArray freshKey()
{
    QByteArray key(AttachmentTokens::keySize, Qt::Uninitialized);
    QRandomGenerator::system()->generate(key.begin(), key.end());
    return key;
}
} // namespace

AttachmentTokens::AttachmentTokens(QByteArray key)
    : m_key(std::move(key))
{
}

AttachmentTokens AttachmentTokens::forKeyFile(const QString &keyFile)
{
    QFile existing(keyFile);
    if (existing.open(QIODevice::ReadOnly)) {
        const QByteArray key = existing.readAll();
        // A key of the wrong length is replaced below, after which tokens signed with the old one
        // resolve as Foreign.
        if (key.size() == keySize)
            return AttachmentTokens(key);
        qCWarning(lcApp) << "Attachment key damaged; attachments made before show as missing";
    }
    const QByteArray key = freshKey();
    // A failed write is only logged: the key works until the program ends, and tokens made with it
    // fail the check in a later run.
    if (const FileWriteStatus written = AtomicFile::write(keyFile, key, AtomicFile::Access::OwnerOnly); !written.isOk())
        qCWarning(lcApp).noquote() << "Could not keep the attachment key:" << written.error();
    return AttachmentTokens(key);
}

AttachmentTokens AttachmentTokens::forInstall()
{
    const QString container = AppGroupContainer::path();
    if (container.isEmpty()) {
        qCWarning(lcApp) << "No container for the attachment key; attachments made now show as missing later";
        return AttachmentTokens(freshKey());
    }
    return forKeyFile(QDir(container).filePath(u"attachments.key"_s));
}

QByteArray AttachmentTokens::sign(const QByteArray &fields) const
{
    return QMessageAuthenticationCode::hash(fields, m_key, QCryptographicHash::Sha256);
}

std::optional<QString> AttachmentTokens::create(const QString &path) const
{
    // Follows links, so the token names the target itself, and gives an empty path when the file
    // doesn't exist.
    const QString absolute = QFileInfo(path).canonicalFilePath();
    struct stat info { };
    const std::optional<Identity> identity = absolute.isEmpty() ? std::nullopt : identify(absolute, info);
    if (!identity || !isSafeToOpen(info))
        return std::nullopt;
    const QByteArray fields = fieldsOf(*identity);
    // The signed text is embedded as a string, not as a nested object, so resolve() hashes exactly
    // the same characters and doesn't depend on key order or spacing.
    const QJsonObject token { { u"fields"_s, QString::fromUtf8(fields) },
                              { u"hash"_s, QString::fromLatin1(sign(fields).toHex()) } };
    return QString::fromLatin1(QJsonDocument(token).toJson(QJsonDocument::Compact).toBase64());
}

AttachmentTokens::File AttachmentTokens::resolve(const QString &base64) const
{
    File file;
    // Decoding is strict, so a stray character fails it. An empty string decodes without error and
    // therefore needs its own test.
    const auto decoded = QByteArray::fromBase64Encoding(base64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || base64.isEmpty())
        return file;
    // The text is Base64 from here on, but until the hash matches each early return reports
    // Foreign.
    file.state = File::State::Foreign;
    // Text that isn't a JSON object becomes an empty one, whose missing values read as empty
    // strings and are caught by the check below.
    const QJsonObject token = QJsonDocument::fromJson(*decoded).object();
    const QByteArray fields = token.value(u"fields"_s).toString().toUtf8();
    const QByteArray hash = QByteArray::fromHex(token.value(u"hash"_s).toString().toLatin1());
    if (fields.isEmpty() || hash.isEmpty())
        return file;
    const QByteArray expected = sign(fields);
    // Compared in full so the time taken says nothing about where they differ.
    int difference = hash.size() ^ expected.size();
    // Walks only the common length; a hash of 31 bytes against 32 has already left 31 ^ 32 = 63 in
    // difference, so a matching prefix is not enough.
    for (qsizetype i = 0; i < std::min(hash.size(), expected.size()); ++i)
        difference |= hash.at(i) ^ expected.at(i);
    if (difference != 0)
        return file;

    const QJsonObject stored = QJsonDocument::fromJson(fields).object();
    const Identity recorded { stored.value(u"path"_s).toString(), stored.value(u"device"_s).toString().toLongLong(),
                              stored.value(u"inode"_s).toString().toLongLong(),
                              stored.value(u"size"_s).toString().toLongLong(),
                              stored.value(u"modified"_s).toString().toLongLong() };
    // Set before the file is looked up, so Gone and Unsafe results carry the path as well.
    file.path = recorded.path;
    struct stat info { };
    const std::optional<Identity> now = identify(recorded.path, info);
    if (!now) {
        file.state = File::State::Gone;
        return file;
    }
    file.size = now->size;
    // Identity is compared before content. A different file at the same path has another inode and
    // is Unsafe even if size and time agree; the same inode with a new size or time is merely
    // Changed.
    if (now->device != recorded.device || now->inode != recorded.inode || !isSafeToOpen(info))
        file.state = File::State::Unsafe;
    else if (now->size != recorded.size || now->modified != recorded.modified)
        file.state = File::State::Changed;
    else
        file.state = File::State::Present;
    return file;
}
