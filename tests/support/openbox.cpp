#include "tests/support/openbox.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

using namespace Qt::StringLiterals;

Openbox::~Openbox()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(5'000))
        m_process.kill();
    m_process.waitForFinished();
}

QString Openbox::start()
{
    // Openbox names itself the window manager long before it handles the windows' requests, on a
    // loaded host seconds before: a window shown in between is taken over later, which drops its
    // focus and stacking place. It runs its startup command once it handles them.
    const QString ready = m_folder.filePath(u"ready"_s);
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(u"openbox"_s, { u"--sm-disable"_s, u"--startup"_s, u"touch "_s + ready });
    if (!m_process.waitForStarted())
        return u"the window manager (openbox) did not start"_s;
    const QDeadlineTimer deadline(20'000);
    while (!QFile::exists(ready)) {
        if (deadline.hasExpired() || m_process.state() != QProcess::Running)
            return u"the window manager (openbox) did not take the display"_s;
        QThread::msleep(10);
    }
    return {};
}
