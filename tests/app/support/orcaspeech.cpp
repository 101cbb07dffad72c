#include "tests/app/support/orcaspeech.h"

#include "tests/support/eventloopwait.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace {
QString orcaFile(const QString &name)
{
    return qEnvironmentVariable("QUORVALE_ORCA") + u'/' + name;
}
} // namespace

QString OrcaSpeech::unavailable()
{
    if (qEnvironmentVariableIsEmpty("QUORVALE_SCREEN_READER_SESSION"))
        return u"runs inside scripts/screen-reader-session.sh"_s;
    if (qEnvironmentVariableIsEmpty("QUORVALE_ORCA"))
        return u"Orca is not listening: the session starts it with QUORVALE_WITH_ORCA=1 (ctest's app_orca_session_*) "
               u"where Debian's orca package is installed"_s;
    return {};
}

OrcaSpeech::OrcaSpeech()
    : m_file(orcaFile(u"spoken"_s))
{
    // Unbuffered, so that each read finds what Orca wrote since.
    if (m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        m_file.seek(m_file.size());
}

OrcaSpeech::State OrcaSpeech::state()
{
    QFile file(orcaFile(u"state"_s));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QList<QByteArray> words = file.readAll().trimmed().split(' ');
    if (words.size() != 2)
        return {};
    return { words.front().toInt(), words.back() == "quiet" };
}

bool OrcaSpeech::settle()
{
    // Two rewrites of the state later, whatever the window sent until now has reached Orca.
    const int now = state().count;
    return waitInEventLoop(
        [now] {
            const State reading = state();
            return reading.count > now + 2 && reading.quiet;
        },
        std::chrono::minutes(1));
}

QStringList OrcaSpeech::spoken()
{
    // A line Orca is still writing is read once it ends.
    m_pending += m_file.readAll();
    QStringList lines;
    for (qsizetype end = m_pending.indexOf('\n'); end >= 0; end = m_pending.indexOf('\n')) {
        lines.append(QString::fromUtf8(m_pending.first(end)));
        m_pending.remove(0, end + 1);
    }
    return lines;
}

std::string said(const QStringList &utterances)
{
    return utterances.join(u" | "_s).toStdString();
}
