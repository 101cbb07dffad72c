/*
 * Runs a real Radicale process on the loopback interface, over a temporary storage folder.
 * Calendars are written straight into that folder as files, without going through the server.
 * start() picks the port, launches the program and reads its output until the ready message
 * appears, so a calendar's URL is right only after that call.
 */
#include "tests/servers/radicaleserver.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTcpServer>

using namespace Qt::StringLiterals;

namespace {
// Radicale is a Python program: starting takes a second or two on a busy machine.
constexpr int startTimeoutMs = 60'000;

// Port 0 lets the system choose a free port. The probe closes on return, which releases the port
// for Radicale to bind. The result is 0 when listening fails.
quint16 freeLoopbackPort()
{
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}
} // namespace

RadicaleServer::RadicaleServer()
{
    // With both channels merged, start() finds the ready message whichever one it is written to.
    m_process.setProcessChannelMode(QProcess::MergedChannels);
}

RadicaleServer::~RadicaleServer()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // Asks the server to end and forces it after ten seconds. Waiting here means it has stopped
    // using the storage folder before that is removed.
    m_process.terminate();
    if (!m_process.waitForFinished(10'000)) {
        m_process.kill();
        m_process.waitForFinished();
    }
}

bool RadicaleServer::isInstalled()
{
    return !QStandardPaths::findExecutable(u"radicale"_s).isEmpty();
}

QString RadicaleServer::calendarFolder(const QString &user, const QString &name) const
{
    return m_storage.filePath(u"collection-root/%1/%2"_s.arg(user, name));
}

void RadicaleServer::seedCalendar(const QString &user, const QString &name,
                                  const QList<std::pair<QString, QByteArray>> &items)
{
    const QString folder = calendarFolder(user, name);
    QDir().mkpath(folder);
    // Radicale takes a folder for a calendar by the tag in this file.
    QFile props(folder + u"/.Radicale.props"_s);
    if (props.open(QIODevice::WriteOnly))
        props.write(R"({"tag": "VCALENDAR"})");
    for (const auto &[file, bytes] : items) {
        QFile item(folder + u'/' + file);
        if (item.open(QIODevice::WriteOnly))
            item.write(bytes);
    }
}

bool RadicaleServer::start()
{
    m_port = freeLoopbackPort();
    const QString host = u"127.0.0.1:%1"_s.arg(m_port);
    m_process.start(u"radicale"_s,
                    { u"--config"_s, u"/dev/null"_s, u"--server-hosts"_s, host, u"--storage-filesystem-folder"_s,
                      m_storage.path(), u"--auth-type"_s, u"none"_s, u"--logging-level"_s, u"info"_s });
    QByteArray output;
    // One deadline covers all the reads: after 20 seconds of other output, the next wait gets the
    // remaining 40. The output is gathered because the message may arrive in pieces.
    const QDeadlineTimer deadline(startTimeoutMs);
    while (!output.contains("Radicale server ready")) {
        if (deadline.hasExpired() || !m_process.waitForReadyRead(int(deadline.remainingTime()))) {
            m_error = QString::fromUtf8(output + m_process.readAll());
            return false;
        }
        output += m_process.readAll();
    }
    // It logs every request: read on, so a full pipe never stops it.
    QObject::connect(&m_process, &QProcess::readyRead, &m_process, [this] { (void)m_process.readAll(); });
    return true;
}

QUrl RadicaleServer::calendarUrl(const QString &user, const QString &name) const
{
    return QUrl(u"http://127.0.0.1:%1/%2/%3/"_s.arg(m_port).arg(user, name));
}
