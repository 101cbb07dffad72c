#pragma once

#include "tests/servers/pgconnection.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

// The PostgreSQL cluster the hosted project's tests run on, made by scripts/test-postgres.sh:
// the one `make test` starts for the whole run (its fixture "hosted_postgres" writes where it
// serves to a file in the build folder), or else one of this process's own, started on first
// use and stopped at exit.
class PostgresCluster {
public:
    // The cluster, started if need be; check error() before use.
    [[nodiscard]] static PostgresCluster &forTests();

    ~PostgresCluster();
    PostgresCluster(const PostgresCluster &) = delete;
    PostgresCluster &operator=(const PostgresCluster &) = delete;

    [[nodiscard]] const QString &error() const { return m_error; }
    [[nodiscard]] const QString &socketFolder() const { return m_socketFolder; }

private:
    PostgresCluster();
    [[nodiscard]] static QString script();
    bool runScript(const QString &action, const QString &stateFile);
    bool readState(const QString &stateFile);

    std::unique_ptr<QTemporaryDir> m_ownState; // set while this process runs a cluster of its own
    QString m_socketFolder;
    QString m_error;
};

// A database of its own for one project, copied from the cluster's "quorvale_hosted" with the
// project's SQL applied, and dropped when this goes.
class ProjectDatabase {
public:
    ProjectDatabase();
    ~ProjectDatabase();
    ProjectDatabase(const ProjectDatabase &) = delete;
    ProjectDatabase &operator=(const ProjectDatabase &) = delete;

    // Empty when the database is there and connected.
    [[nodiscard]] const QString &error() const { return m_error; }
    // Closed when the database could not be made.
    [[nodiscard]] PgConnection &connection() { return m_connection; }

private:
    QString m_name;
    QString m_error;
    bool m_created = false;
    PgConnection m_connection;
};
