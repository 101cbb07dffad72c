#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>

// The second process of the store tests (storechild), read line by line.
class StoreChildProcess {
public:
    explicit StoreChildProcess(const QStringList &arguments)
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral(STORE_CHILD_PATH), arguments);
    }
    ~StoreChildProcess()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    StoreChildProcess(const StoreChildProcess &) = delete;
    StoreChildProcess &operator=(const StoreChildProcess &) = delete;

    // The next whole line the child printed, or an empty text when it ended first or printed
    // nothing for half a minute (a child under a sanitizer on a busy machine takes seconds to open).
    [[nodiscard]] QString nextLine()
    {
        while (!m_process.canReadLine()) {
            if (!m_process.waitForReadyRead(30000))
                return {};
        }
        return QString::fromUtf8(m_process.readLine()).trimmed();
    }
    // Kills the child at once; answers the whole lines it printed that were not read yet.
    [[nodiscard]] QStringList kill()
    {
        m_process.kill();
        m_process.waitForFinished();
        QStringList lines;
        while (m_process.canReadLine())
            lines.append(QString::fromUtf8(m_process.readLine()).trimmed());
        return lines;
    }
    void closeInput()
    {
        m_process.closeWriteChannel();
        m_process.waitForFinished();
    }

private:
    QProcess m_process;
};
