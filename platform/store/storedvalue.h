#pragma once

#include <QtGlobal>

struct sqlite3_stmt;

// One column of one row, read from the file in the storage class its field asks for, and kept
// apart from the statement that read it.
struct StoredValue {
    // The storage class a field reads its column in; SQLite converts other classes to it, as
    // its sqlite3_value_* accessors do.
    enum class Kind : quint8 { Integer, Real, Text, Blob };

    // Reads a column of the statement's current row as kind. Text and blob bytes stay SQLite's,
    // valid until the statement steps on.
    [[nodiscard]] static StoredValue read(sqlite3_stmt *statement, int column, Kind kind);

    // Text as UTF-8, or the blob's bytes; null for an absent one.
    const char *bytes = nullptr;
    // The one of the two that kind names.
    union {
        qint64 integer = 0;
        double real;
    };
    int size = 0;
    bool isNull = true;
};
