#include "platform/store/storedvalue.h"

#include <sqlite3.h>

StoredValue StoredValue::read(sqlite3_stmt *statement, int column, Kind kind)
{
    // Fetched once: each sqlite3_column_* call checks the statement and the connection again.
    sqlite3_value *const value = sqlite3_column_value(statement, column);
    StoredValue stored;
    stored.isNull = sqlite3_value_type(value) == SQLITE_NULL;
    switch (kind) {
    case Kind::Integer:
        stored.integer = sqlite3_value_int64(value);
        break;
    case Kind::Real:
        stored.real = sqlite3_value_double(value);
        break;
    case Kind::Text:
        stored.bytes = reinterpret_cast<const char *>(sqlite3_value_text(value));
        stored.size = sqlite3_value_bytes(value);
        break;
    case Kind::Blob:
        stored.bytes = static_cast<const char *>(sqlite3_value_blob(value));
        stored.size = sqlite3_value_bytes(value);
        break;
    }
    return stored;
}
