/*
 * Converts record fields to and from SQLite columns through one Column specialization per C++
 * type. codecOf() wraps a specialization's functions behind void pointers, and fieldCodec() finds
 * the result by meta-type id in a table built on first use. The casts check nothing, so a caller
 * must pass a pointer to exactly the type it looked the codec up with. A read takes a StoredValue
 * already fetched in the codec's storage class, and reports damage only for a list blob that
 * doesn't decode.
 */
#include "platform/store/fieldcodec.h"

#include "platform/store/storedlist.h"
#include "platform/uuidtext.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <QUuid>
#include <array>
#include <optional>
#include <sqlite3.h>

namespace {
using Kind = StoredValue::Kind;

// Left undefined, so that asking for a codec of an unsupported type fails to compile.
template<typename T> struct Column;

template<> struct Column<QString> {
    static constexpr const char *sqlType = "TEXT";
    static constexpr Kind storage = Kind::Text;
    static void bind(sqlite3_stmt *s, int i, const QString &v)
    {
        const QByteArray utf8 = v.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes during the call; utf8 is gone by the time
        // the statement runs.
        sqlite3_bind_text(s, i, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    static bool read(const StoredValue &value, QString &out)
    {
        out = QString::fromUtf8(value.bytes, value.size);
        return true;
    }
};

// The value of each hex digit by its character; -1 for any other character.
constexpr std::array<int, 256> hexDigitValues = [] {
    std::array<int, 256> values {};
    values.fill(-1);
    for (uchar digit = '0'; digit <= '9'; ++digit)
        values[digit] = digit - '0';
    for (uchar digit = 'a'; digit <= 'f'; ++digit) {
        values[digit] = 10 + digit - 'a';
        // Fills the upper-case twin in the same pass: for 'f', 'f' - 'a' + 'A' is 'F', and both
        // get 15.
        values[digit - 'a' + 'A'] = 10 + digit - 'a';
    }
    return values;
}();

// The 36-character form the store writes, read without the general parser's checks for braces
// and other forms: a store holds one or more ids in every row.
std::optional<QUuid> parseWrittenUuid(QLatin1StringView text)
{
    constexpr qsizetype length = 36;
    const char *const digits = text.data();
    // The size is tested first, so the dash positions are only looked at in a text long enough to
    // have them.
    if (text.size() != length || digits[8] != '-' || digits[13] != '-' || digits[18] != '-' || digits[23] != '-')
        return std::nullopt;
    std::array<char, 16> bytes;
    size_t byte = 0;
    for (qsizetype at = 0; at < length; at += 2) {
        // Steps over the dash in front of a group. Groups have 8, 4, 4, 4 and 12 digits, all even,
        // so a pair never straddles a dash: at runs 0, 2, 4, 6, then 8 becomes 9, and so on up to
        // 34, which makes exactly 16 bytes.
        if (at == 8 || at == 13 || at == 18 || at == 23)
            ++at;
        const int high = hexDigitValues[uchar(digits[at])];
        const int low = hexDigitValues[uchar(digits[at + 1])];
        // Valid digits are 0 to 15 and an invalid one is -1, so the combined value is negative as
        // soon as either digit is invalid.
        if ((high | low) < 0)
            return std::nullopt;
        // The first digit is the high half: "4f" gives 4 << 4 | 15, which is 79.
        bytes[byte++] = char(high << 4 | low);
    }
    return QUuid::fromRfc4122(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
}

template<> struct Column<QUuid> {
    static constexpr const char *sqlType = "TEXT";
    static constexpr Kind storage = Kind::Text;
    static void bind(sqlite3_stmt *s, int i, const QUuid &v) { Column<QString>::bind(s, i, UuidText::format(v)); }
    static bool read(const StoredValue &value, QUuid &out)
    {
        const QLatin1StringView text(value.bytes, value.size);
        const std::optional<QUuid> written = parseWrittenUuid(text);
        // Text in another form, such as one with braces, goes to the general parser. What that
        // can't parse either becomes a null id, and the read still counts as intact.
        out = written ? *written : QUuid::fromString(text);
        return true;
    }
};

template<> struct Column<bool> {
    static constexpr const char *sqlType = "INTEGER";
    static constexpr Kind storage = Kind::Integer;
    static void bind(sqlite3_stmt *s, int i, bool v) { sqlite3_bind_int(s, i, v ? 1 : 0); }
    // As SQLite reads an int: the low 32 bits.
    static bool read(const StoredValue &value, bool &out)
    {
        // The cast comes before the comparison: 4294967296 has only zeros in its low 32 bits and
        // reads as false.
        out = int(value.integer) != 0;
        return true;
    }
};

template<> struct Column<int> {
    static constexpr const char *sqlType = "INTEGER";
    static constexpr Kind storage = Kind::Integer;
    static void bind(sqlite3_stmt *s, int i, int v) { sqlite3_bind_int(s, i, v); }
    static bool read(const StoredValue &value, int &out)
    {
        out = int(value.integer);
        return true;
    }
};

template<> struct Column<qint64> {
    static constexpr const char *sqlType = "INTEGER";
    static constexpr Kind storage = Kind::Integer;
    static void bind(sqlite3_stmt *s, int i, qint64 v) { sqlite3_bind_int64(s, i, v); }
    static bool read(const StoredValue &value, qint64 &out)
    {
        out = value.integer;
        return true;
    }
};

template<> struct Column<double> {
    static constexpr const char *sqlType = "REAL";
    static constexpr Kind storage = Kind::Real;
    static void bind(sqlite3_stmt *s, int i, double v) { sqlite3_bind_double(s, i, v); }
    static bool read(const StoredValue &value, double &out)
    {
        out = value.real;
        return true;
    }
};

// Instants as UTC milliseconds.
template<> struct Column<QDateTime> {
    static constexpr const char *sqlType = "INTEGER";
    static constexpr Kind storage = Kind::Integer;
    static void bind(sqlite3_stmt *s, int i, const QDateTime &v)
    {
        // An invalid instant is stored as NULL, which read() turns back into an invalid one. Only
        // the instant is kept, not its time zone: every value comes back in UTC.
        if (v.isValid())
            sqlite3_bind_int64(s, i, v.toMSecsSinceEpoch());
        else
            sqlite3_bind_null(s, i);
    }
    static bool read(const StoredValue &value, QDateTime &out)
    {
        // The Qt::UTC overload skips building a QTimeZone per value, which dominates loading otherwise.
        out = value.isNull ? QDateTime() : QDateTime::fromMSecsSinceEpoch(value.integer, Qt::UTC);
        return true;
    }
};

template<> struct Column<QByteArray> {
    static constexpr const char *sqlType = "BLOB";
    static constexpr Kind storage = Kind::Blob;
    static void bind(sqlite3_stmt *s, int i, const QByteArray &v)
    {
        // A zero-length blob, not NULL, so that empty bytes stay distinct from absent ones.
        sqlite3_bind_blob(s, i, v.constData() ? v.constData() : "", int(v.size()), SQLITE_TRANSIENT);
    }
    static bool read(const StoredValue &value, QByteArray &out)
    {
        // This constructor copies, so the field doesn't depend on the stored value's buffer
        // afterwards.
        out = QByteArray(value.bytes, value.size);
        return true;
    }
};

// Ordered lists keep order and duplicates; a blob that is not a whole list reads as empty.
template<typename E> struct Column<QList<E>> {
    static constexpr const char *sqlType = "BLOB";
    static constexpr Kind storage = Kind::Blob;
    static void bind(sqlite3_stmt *s, int i, const QList<E> &v)
    {
        // An empty list is stored as a zero-length blob without being encoded; read() recognizes
        // it by its size and doesn't call the decoder.
        Column<QByteArray>::bind(s, i, v.isEmpty() ? QByteArray() : StoredList::encode(v));
    }
    static bool read(const StoredValue &value, QList<E> &out)
    {
        // Cleared before anything can fail, so a damaged blob leaves an empty list rather than the
        // previous contents.
        out.clear();
        if (value.size == 0)
            return true;
        auto list = StoredList::decode<E>(QByteArray(value.bytes, value.size));
        if (!list)
            return false;
        out = *std::move(list);
        return true;
    }
};

template<typename E> struct Column<std::optional<E>> {
    static constexpr const char *sqlType = Column<E>::sqlType;
    static constexpr Kind storage = Column<E>::storage;
    static void bind(sqlite3_stmt *s, int i, const std::optional<E> &v)
    {
        // A present value can still end up as NULL: an optional holding an invalid QDateTime is
        // bound that way by the inner column, and so reads back as absent.
        if (v)
            Column<E>::bind(s, i, *v);
        else
            sqlite3_bind_null(s, i);
    }
    static bool read(const StoredValue &value, std::optional<E> &out)
    {
        // NULL is settled here, before the inner column sees the value, so a stored zero or empty
        // text stays distinct from an absent one.
        if (value.isNull) {
            out.reset();
            return true;
        }
        E read {};
        const bool intact = Column<E>::read(value, read);
        // Assigned even when the inner read reports damage: the field is then present with
        // whatever the inner read left, and the false result is passed on.
        out = std::move(read);
        return intact;
    }
};

template<typename T> FieldCodec codecOf()
{
    // The lambdas capture nothing, so they convert to the plain function pointers FieldCodec
    // holds.
    return FieldCodec {
        Column<T>::sqlType,
        Column<T>::storage,
        [](sqlite3_stmt *s, int i, const void *v) { Column<T>::bind(s, i, *static_cast<const T *>(v)); },
        [](const StoredValue &value, void *v) { return Column<T>::read(value, *static_cast<T *>(v)); },
    };
}

template<typename... T> QHash<int, FieldCodec> codecsOf()
{
    // Each type is entered twice, plain and optional, under separate meta-type ids: the eight
    // types passed by fieldCodec() make sixteen entries.
    QHash<int, FieldCodec> codecs;
    (codecs.insert(QMetaType::fromType<T>().id(), codecOf<T>()), ...);
    (codecs.insert(QMetaType::fromType<std::optional<T>>().id(), codecOf<std::optional<T>>()), ...);
    return codecs;
}
} // namespace

const FieldCodec *fieldCodec(QMetaType type)
{
    static const QHash<int, FieldCodec> codecs = [] {
        QHash<int, FieldCodec> all = codecsOf<QString, QUuid, bool, int, qint64, double, QDateTime, QByteArray>();
        // Lists are added in their plain form only, so looking up an optional list gives nullptr.
        for (auto [id, codec] :
             { std::pair(QMetaType::fromType<QList<double>>().id(), codecOf<QList<double>>()),
               std::pair(QMetaType::fromType<QList<QString>>().id(), codecOf<QList<QString>>()),
               std::pair(QMetaType::fromType<QList<QUuid>>().id(), codecOf<QList<QUuid>>()),
               std::pair(QMetaType::fromType<QList<qint64>>().id(), codecOf<QList<qint64>>()),
               std::pair(QMetaType::fromType<QList<int>>().id(), codecOf<QList<int>>()),
               std::pair(QMetaType::fromType<QList<QDateTime>>().id(), codecOf<QList<QDateTime>>()) })
            all.insert(id, codec);
        return all;
    }();
    const auto it = codecs.constFind(type.id());
    // The table doesn't change once built, so the returned pointer stays valid while the program
    // runs and callers may keep it.
    return it == codecs.constEnd() ? nullptr : &*it;
}
