/*
 * Holds the preferences in memory and mirrors them to a JSON file. The constructor loads that
 * file, then lets values kept by an earlier quit take their place. persist() sets m_unsaved and
 * calls save(); a failed save leaves the flag set and starts the retry timer, which calls save()
 * again. m_readPartly makes write() first copy aside a file that was not read whole. saveForExit()
 * is for the quit: it may put the values into the kept file instead and then count them as saved,
 * which ends the retries.
 */
#include "platform/jsonfileuserdefaults.h"

#include "platform/atomicfile.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/privatefolder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {
// As the store's autosave.
constexpr std::chrono::milliseconds firstRetryDelay = 500ms;

// Wraps a value in an object with one key that names its kind, so the integer 5 becomes
// {"int":"5"} and the double 5 becomes {"double":5}. The names must match those in decode(). A
// kind not listed here becomes null, which decode() refuses.
QJsonValue encode(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return QJsonObject { { u"bool"_s, value.toBool() } };
    case QMetaType::LongLong:
        // As text: JSON numbers lose integers beyond 2^53.
        return QJsonObject { { u"int"_s, QString::number(value.toLongLong()) } };
    case QMetaType::Double:
        return QJsonObject { { u"double"_s, value.toDouble() } };
    case QMetaType::QString:
        return QJsonObject { { u"string"_s, value.toString() } };
    case QMetaType::QByteArray:
        return QJsonObject { { u"data"_s, QString::fromLatin1(value.toByteArray().toBase64()) } };
    case QMetaType::QDateTime:
        // Only the moment is stored, as milliseconds in text; the time zone is not, and decode()
        // gives the date back in UTC.
        return QJsonObject { { u"date"_s, QString::number(value.toDateTime().toMSecsSinceEpoch()) } };
    case QMetaType::QVariantList: {
        QJsonArray array;
        for (const QVariant &element : value.toList())
            array.append(encode(element));
        return QJsonObject { { u"array"_s, array } };
    }
    case QMetaType::QVariantMap: {
        QJsonObject object;
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            object.insert(it.key(), encode(it.value()));
        return QJsonObject { { u"dictionary"_s, object } };
    }
    default:
        return {};
    }
}

// Undoes encode(). The object must have exactly one key, and its value must be of the JSON type
// that encode() writes for that kind; an unknown kind gives none.
std::optional<QVariant> decode(const QJsonValue &json)
{
    const QJsonObject object = json.toObject();
    if (object.size() != 1)
        return std::nullopt;
    const QString kind = object.begin().key();
    const QJsonValue value = object.begin().value();
    bool ok = true;
    if (kind == u"bool" && value.isBool())
        return QVariant(value.toBool());
    if (kind == u"int" && value.isString()) {
        // Text that is not wholly a number, such as "12x", or that overflows 64 bits clears ok.
        const qint64 number = value.toString().toLongLong(&ok);
        return ok ? std::optional(QVariant(number)) : std::nullopt;
    }
    if (kind == u"double" && value.isDouble())
        return QVariant(value.toDouble());
    if (kind == u"string" && value.isString())
        return QVariant(value.toString());
    if (kind == u"data" && value.isString())
        return QVariant(QByteArray::fromBase64(value.toString().toLatin1()));
    if (kind == u"date" && value.isString()) {
        const qint64 msecs = value.toString().toLongLong(&ok);
        return ok ? std::optional(QVariant(QDateTime::fromMSecsSinceEpoch(msecs, QTimeZone::utc()))) : std::nullopt;
    }
    if (kind == u"array" && value.isArray()) {
        QVariantList list;
        const QJsonArray elements = value.toArray();
        for (const auto &element : elements) {
            // One unreadable element, at whatever depth, makes the whole array or dictionary
            // unreadable rather than shorter.
            const auto decoded = decode(element);
            if (!decoded)
                return std::nullopt;
            list.append(*decoded);
        }
        return QVariant(list);
    }
    if (kind == u"dictionary" && value.isObject()) {
        QVariantMap map;
        const QJsonObject entries = value.toObject();
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            const auto decoded = decode(it.value());
            if (!decoded)
                return std::nullopt;
            map.insert(it.key(), *decoded);
        }
        return QVariant(map);
    }
    return std::nullopt;
}
} // namespace

// An empty kept path turns off both loadKept() and the second try in saveForExit().
JsonFileUserDefaults::JsonFileUserDefaults(const QString &filePath, TimerSource &timers, QObject *parent)
    : JsonFileUserDefaults(filePath, QString(), timers, parent)
{
}

JsonFileUserDefaults::JsonFileUserDefaults(const QString &filePath, QString keptFilePath, TimerSource &timers,
                                           QObject *parent)
    : UserDefaults(parent)
    , m_filePath(filePath)
    , m_keptFilePath(std::move(keptFilePath))
    , m_retryTimer(timers.createTimer())
    , m_retry(firstRetryDelay)
{
    // Fires once per failure; save() starts it again with a new delay if the next try fails too.
    m_retryTimer->setSingleShot(true);
    connect(m_retryTimer.get(), &Timer::timeout, this, [this] { (void)save(); });
    load();
    // Newer than the file: only a quit that could not write the file made it.
    if (loadKept())
        persist();
}

JsonFileUserDefaults::~JsonFileUserDefaults()
{
    // Calls write() rather than save(), so that no signal goes out and no retry starts from an
    // object being destroyed.
    if (m_unsaved && write().isEmpty())
        m_unsaved = false;
    if (m_unsaved)
        qCWarning(lcDefaults) << "quitting with preferences that could not be written to" << m_filePath;
}

void JsonFileUserDefaults::load()
{
    // A first start has no file, which is not a partial read: m_readPartly stays false and nothing
    // is copied aside later.
    if (!QFile::exists(m_filePath))
        return;
    if (std::optional<QVariantMap> values = read(m_filePath, &m_readPartly))
        replaceAll(*values);
}

bool JsonFileUserDefaults::loadKept()
{
    if (m_keptFilePath.isEmpty() || !QFile::exists(m_keptFilePath))
        return false;
    // Kept apart from m_readPartly, which speaks only of the main file and would make write() copy
    // that one aside.
    bool readPartly = false;
    std::optional<QVariantMap> values = read(m_keptFilePath, &readPartly);
    // Left where it is: what this version can't read may be a later one's.
    if (!values || readPartly)
        return false;
    qCInfo(lcDefaults) << "putting back the preferences a quit could not write, from" << m_keptFilePath;
    replaceAll(*values);
    // Lets save() delete the kept file, but only after the main file has been written with these
    // values.
    m_keptLoaded = true;
    return true;
}

// The flag is set up front so that both early returns leave it set. It is cleared once the
// document proves to be an object, and set again by an entry that can't be decoded; the other
// entries are still returned.
std::optional<QVariantMap> JsonFileUserDefaults::read(const QString &path, bool *readPartly)
{
    *readPartly = true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcDefaults) << "cannot read" << path << file.errorString();
        return std::nullopt;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (!document.isObject()) {
        qCWarning(lcDefaults) << "ignoring unreadable preferences file" << path << error.errorString();
        return std::nullopt;
    }
    *readPartly = false;
    QVariantMap values;
    const QJsonObject object = document.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (const auto value = decode(it.value())) {
            values.insert(it.key(), *value);
        } else {
            qCWarning(lcDefaults) << "skipping unreadable preference" << it.key();
            *readPartly = true;
        }
    }
    return values;
}

QString JsonFileUserDefaults::keepUnreadableCopy()
{
    const QFileInfo info(m_filePath);
    // With no file left there is nothing to lose, so the rewrite may go ahead.
    if (!info.exists())
        return {};
    const QString stamp = Clock::now().toString(u"yyyyMMdd-HHmmss-zzz"_s);
    // prefs.json gives prefs.unreadable-STAMP.json in the same folder. The three-argument arg()
    // fills the places in one pass, so a percent sign in the file's name is not taken for a place.
    const QString copyPath =
        info.dir().filePath(u"%1.unreadable-%2.%3"_s.arg(info.completeBaseName(), stamp, info.suffix()));
    if (const FileWriteStatus copied = AtomicFile::copy(m_filePath, copyPath); !copied.isOk())
        return copied.error();
    qCWarning(lcDefaults) << "kept the unreadable preferences file as" << copyPath;
    return {};
}

void JsonFileUserDefaults::persist()
{
    // Must come before save(), which returns at once when nothing is marked unsaved.
    m_unsaved = true;
    (void)save();
}

QString JsonFileUserDefaults::save()
{
    if (!m_unsaved)
        return {};
    // This call is itself the next try, whether it came from the timer or from elsewhere, so a
    // pending one is dropped.
    m_retryTimer->stop();
    if (QString error = write(); !error.isEmpty()) {
        qCWarning(lcDefaults).noquote() << "preferences kept in memory:" << error;
        m_retryTimer->start(m_retry.failed());
        Q_EMIT saveFailed(error);
        return error;
    }
    // Cleared before saved() is emitted, so that slots see hasUnsavedChanges() as false.
    m_unsaved = false;
    m_retry.succeeded();
    // If the removal fails, the flag stays set and the next successful save tries it again.
    if (m_keptLoaded && QFile::remove(m_keptFilePath))
        m_keptLoaded = false;
    Q_EMIT saved();
    return {};
}

// A failed save() has already emitted saveFailed() and started the retry timer. Without a kept
// path its error is returned and the timer goes on.
QString JsonFileUserDefaults::saveForExit()
{
    QString error = save();
    if (error.isEmpty() || m_keptFilePath.isEmpty())
        return error;
    PrivateFolder::ensure(QFileInfo(m_keptFilePath).absolutePath());
    if (QString kept = writeTo(m_keptFilePath); !kept.isEmpty())
        return kept;
    m_retryTimer->stop();
    // Also keeps the destructor from writing once more and from warning.
    m_unsaved = false;
    // If the application goes on and a later save succeeds, save() then removes the kept file;
    // otherwise the next start would put its older values over newer ones.
    m_keptLoaded = true;
    qCWarning(lcDefaults) << "kept the preferences that could not be written in" << m_keptFilePath;
    Q_EMIT saved();
    return {};
}

QString JsonFileUserDefaults::write()
{
    // Rewriting would drop what could not be read; until a copy exists, changes stay in memory.
    if (m_readPartly) {
        if (QString error = keepUnreadableCopy(); !error.isEmpty())
            return error;
        // Cleared as soon as the copy exists, even if the write below then fails, so retries don't
        // make further copies.
        m_readPartly = false;
    }

    PrivateFolder::ensure(QFileInfo(m_filePath).absolutePath());
    return writeTo(m_filePath);
}

// Writes the full set of values each time and changes no state, so it serves the main file and the
// kept file alike.
QString JsonFileUserDefaults::writeTo(const QString &path) const
{
    QJsonObject object;
    const QVariantMap &all = values();
    for (auto it = all.cbegin(); it != all.cend(); ++it)
        object.insert(it.key(), encode(it.value()));
    return AtomicFile::write(path, QJsonDocument(object).toJson(QJsonDocument::Indented)).error();
}
