/*
 * Reads the current row of a stepped statement into storage the caller owns and can use again for
 * the next row. Each column is converted to the kind its field asks for, and a NULL is marked as
 * such before any conversion.
 */
#include "platform/store/storedvalue.h"

#include <sqlite3.h>

void StoredValue::readRow(sqlite3_stmt *statement, std::span<const Kind> kinds, std::span<StoredValue> row)
{
    Q_ASSERT(row.size() == kinds.size());
    for (size_t column = 0; column < kinds.size(); ++column) {
        // Fetched once: each sqlite3_column_* call checks the statement and the connection again.
        sqlite3_value *const value = sqlite3_column_value(statement, int(column));
        StoredValue &stored = row[column];
        stored.isNull = sqlite3_value_type(value) == SQLITE_NULL;
        // Clears what an earlier row left, since each case sets only its own members.
        stored.bytes = nullptr;
        stored.integer = 0;
        stored.size = 0;
        switch (kinds[column]) {
        case Kind::Integer:
            stored.integer = sqlite3_value_int64(value);
            break;
        case Kind::Real:
            stored.real = sqlite3_value_double(value);
            break;
        case Kind::Text:
            // The text call comes before the size, because it may convert the value and so change
            // its byte count.
            stored.bytes = reinterpret_cast<const char *>(sqlite3_value_text(value));
            stored.size = sqlite3_value_bytes(value);
            break;
        case Kind::Blob:
            stored.bytes = static_cast<const char *>(sqlite3_value_blob(value));
            stored.size = sqlite3_value_bytes(value);
            break;
        }
    }
}
