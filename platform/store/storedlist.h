#pragma once

#include <QByteArray>
#include <QList>
#include <optional>

// How an ordered list field is kept in one blob: QDataStream's encoding, read back with the
// declared count checked against the bytes that remain, so a damaged blob cannot make the
// loader allocate more than the blob could hold.
namespace StoredList {
template<typename E> [[nodiscard]] QByteArray encode(const QList<E> &list);

// The list, or std::nullopt when the bytes are not a whole list of E.
template<typename E> [[nodiscard]] std::optional<QList<E>> decode(const QByteArray &bytes);
} // namespace StoredList
