#pragma once

#include <QtGlobal>
#include <span>

struct sqlite3_stmt;

// One column of one row, read from the file in the storage class its field asks for, and kept
// apart from the statement that read it.
struct StoredValue {
    // The storage class a field reads its column in; SQLite converts other classes to it, as
    // its sqlite3_value_* accessors do.
    enum class Kind : quint8 { Integer, Real, Text, Blob };

    // Reads the statement's current row, each column as its kind, into row, which holds a value
    // for each kind. Text and blob bytes stay SQLite's, valid until the statement steps on. The
    // values are written where they stay: handing each back by value and copying it on costs as
    // much as the reading itself.
    static void readRow(sqlite3_stmt *statement, std::span<const Kind> kinds, std::span<StoredValue> row);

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
