/*
 * Turns a list into one blob and back: a 32-bit element count followed by the elements, as
 * QDataStream writes them. Decoding reads the count first, refuses one the remaining bytes can't
 * hold, and only then reserves memory and reads the elements.
 */
#include "platform/store/storedlist.h"

#include <QDataStream>
#include <QDateTime>
#include <QIODevice>
#include <QString>
#include <QUuid>

namespace {
// Written and read with the same fixed version, so blobs already stored stay readable when the Qt
// library is newer.
constexpr QDataStream::Version streamVersion = QDataStream::Qt_6_4;

// Every element kind is fixed-size except strings, whose shortest form is the null string's,
// so a default value's encoding is the smallest an element can take.
template<typename E> qsizetype smallestElementSize()
{
    static const qsizetype size = [] {
        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream.setVersion(streamVersion);
        stream << E();
        return bytes.size();
    }();
    return size;
}
} // namespace

template<typename E> QByteArray StoredList::encode(const QList<E> &list)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(streamVersion);
    stream << list;
    return bytes;
}

template<typename E> std::optional<QList<E>> StoredList::decode(const QByteArray &bytes)
{
    QDataStream stream(bytes);
    stream.setVersion(streamVersion);
    quint32 count = 0;
    stream >> count;
    if (stream.status() != QDataStream::Ok)
        return std::nullopt;
    // For doubles of 8 bytes, a 20-byte blob leaves 16 after the count, so a count of 2 passes and
    // 3 is refused.
    const qint64 remaining = bytes.size() - qint64(sizeof(count));
    if (qint64(count) > remaining / smallestElementSize<E>())
        return std::nullopt;

    QList<E> list;
    list.reserve(qsizetype(count));
    for (quint32 i = 0; i < count; ++i) {
        E element;
        stream >> element;
        // Strings can be longer than the smallest size, so a count that passed may still run out
        // of bytes here.
        if (stream.status() != QDataStream::Ok)
            return std::nullopt;
        list.append(std::move(element));
    }
    return list;
}

// A template argument can't be parenthesised.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define QUORVALE_STORED_LIST(E)                                                                                        \
    template QByteArray StoredList::encode<E>(const QList<E> &);                                                       \
    template std::optional<QList<E>> StoredList::decode<E>(const QByteArray &);
// The templates are defined in this file only, so an element type without a line here fails to
// link.
QUORVALE_STORED_LIST(double)
QUORVALE_STORED_LIST(int)
QUORVALE_STORED_LIST(qint64)
QUORVALE_STORED_LIST(QString)
QUORVALE_STORED_LIST(QUuid)
QUORVALE_STORED_LIST(QDateTime)
// NOLINTEND(bugprone-macro-parentheses)
#undef QUORVALE_STORED_LIST
