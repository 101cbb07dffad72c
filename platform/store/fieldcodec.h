#pragma once

#include "platform/store/storedvalue.h"

#include <QMetaType>

struct sqlite3_stmt;

// How one kind of stored field travels to and from a SQLite column. Values are passed as
// pointers to an instance of the field's own type.
struct FieldCodec {
    const char *sqlType;
    // The storage class the column is read in.
    StoredValue::Kind storage;
    void (*bind)(sqlite3_stmt *statement, int index, const void *value);
    // False when the stored value is damaged; the field then gets its empty value.
    bool (*read)(const StoredValue &stored, void *value);
};

// The codec of a field type, or nullptr when the store can't keep that type.
[[nodiscard]] const FieldCodec *fieldCodec(QMetaType type);
