#pragma once

#include <QString>

class ModelContext;
class SqliteDatabase;

// Reads every row of the file into a context: records first, then their links.
class StoreLoader
{
public:
    StoreLoader(SqliteDatabase &database, ModelContext &context);
    [[nodiscard]] bool load(QString *error);

private:
    [[nodiscard]] bool loadType(int typeIndex, QString *error);
    [[nodiscard]] bool loadJoins(QString *error);

    SqliteDatabase &m_database;
    ModelContext &m_context;
    struct PendingLink;
    QList<PendingLink> *m_links = nullptr;
};
