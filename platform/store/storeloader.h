#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <vector>

class ModelContext;
class PersistentModel;
class SqliteDatabase;

// Reads every row of the file into a context: records first, then their links.
class StoreLoader {
public:
    StoreLoader(SqliteDatabase &database, ModelContext &context);
    [[nodiscard]] bool load(QString *error);

private:
    struct PendingLink {
        PersistentModel *owner;
        int relation;
        qint64 targetKey;
    };
    using RecordsByKey = QHash<qint64, PersistentModel *>;

    [[nodiscard]] bool loadType(int typeIndex, QList<PendingLink> &links, RecordsByKey &byKey, QString *error);
    [[nodiscard]] bool loadJoins(const std::vector<RecordsByKey> &byKey, QString *error);
    // Links within one type must form trees; a file may hold loops from before that was kept.
    void breakLoops(const std::vector<RecordsByKey> &byKey);
    void breakLoops(const RecordsByKey &records, int relation);

    SqliteDatabase &m_database;
    ModelContext &m_context;
};
