/*
 * Finds a serving PostgreSQL cluster, or starts one, and gives each project a database of its own
 * in it. The cluster object first reads a state file at a path fixed at build time, and runs the
 * script only when that leads to no live socket. A project's database is then made by copying the
 * template under a random name, over a short-lived connection to the maintenance database.
 * Failures are kept as error text, so look at the error before using either object.
 */
#include "tests/servers/postgrescluster.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QUuid>

using namespace Qt::StringLiterals;

namespace {
// The database every test database is copied from, and the one to connect to for copying it.
constexpr auto templateDatabase = "quorvale_hosted";
constexpr auto maintenanceDatabase = "postgres";
} // namespace

PostgresCluster &PostgresCluster::forTests()
{
    static PostgresCluster cluster;
    return cluster;
}

PostgresCluster::PostgresCluster()
{
    if (readState(QStringLiteral(QUORVALE_TEST_POSTGRES_STATE)))
        return;
    // The failed read above has left an error text. A successful readState() below clears it, and
    // a failing script replaces it.
    m_ownState = std::make_unique<QTemporaryDir>();
    const QString state = m_ownState->filePath(u"cluster"_s);
    if (runScript(u"start"_s, state))
        readState(state);
}

PostgresCluster::~PostgresCluster()
{
    // This also runs after a failed start, since m_ownState is set before the script is called.
    // The folder is removed only after this body, so the state file's path is still valid for the
    // script.
    if (m_ownState)
        runScript(u"stop"_s, m_ownState->filePath(u"cluster"_s));
}

QString PostgresCluster::script()
{
    return QStringLiteral(QUORVALE_SOURCE_DIR "/scripts/test-postgres.sh");
}

bool PostgresCluster::runScript(const QString &action, const QString &stateFile)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(script(), { action, stateFile });
    // The wait gives up after two minutes, and also fails when the script could not be started at
    // all.
    if (!process.waitForFinished(120'000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        m_error = u"%1 %2 failed: %3"_s.arg(script(), action, QString::fromUtf8(process.readAll()));
        return false;
    }
    return true;
}

bool PostgresCluster::readState(const QString &stateFile)
{
    QFile file(stateFile);
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = u"no test cluster: %1 cannot be read (%2)"_s.arg(stateFile, file.errorString());
        return false;
    }
    // The file holds just the folder's path, and trimming drops a line end. The listing below
    // needs both filters: Qt counts sockets as system files, and the leading dot makes the name
    // hidden.
    const QString folder = QString::fromUtf8(file.readAll()).trimmed();
    // A cluster that serves has its socket there; a run that ended without its cleanup leaves none.
    if (QDir(folder).entryList({ u".s.PGSQL.*"_s }, QDir::System | QDir::Hidden).isEmpty()) {
        m_error = u"no test cluster serves in %1"_s.arg(folder);
        return false;
    }
    m_socketFolder = folder;
    m_error.clear();
    return true;
}

ProjectDatabase::ProjectDatabase()
    : m_name(u"hosted_"_s + QUuid::createUuid().toString(QUuid::Id128))
{
    const PostgresCluster &cluster = PostgresCluster::forTests();
    if (!cluster.error().isEmpty()) {
        m_error = cluster.error();
        return;
    }
    // PostgreSQL refuses to copy a template while other sessions are connected to it, so the copy
    // is ordered from a different database.
    PgConnection admin(cluster.socketFolder(), QString::fromLatin1(maintenanceDatabase));
    const PgResult created = admin.exec("create database " + PgConnection::identifier(m_name) + " template "
                                        + PgConnection::identifier(QString::fromLatin1(templateDatabase)));
    if (!created.isOk()) {
        m_error = u"creating the project's database failed: %1 %2"_s.arg(created.message(), admin.error());
        return;
    }
    // Set before connecting, so that the destructor drops the database even when the connection
    // then fails.
    m_created = true;
    m_connection = PgConnection(cluster.socketFolder(), m_name);
    if (!m_connection.isOpen())
        m_error = m_connection.error();
}

ProjectDatabase::~ProjectDatabase()
{
    // Closes the project's own connection first. The drop has to come from another database, and
    // its force option ends sessions that are still open.
    m_connection = PgConnection();
    if (!m_created)
        return;
    PgConnection admin(PostgresCluster::forTests().socketFolder(), QString::fromLatin1(maintenanceDatabase));
    (void)admin.exec("drop database if exists " + PgConnection::identifier(m_name) + " with (force)");
}
