#include "tests/support/qmlwarningcapture.h"

#include "tests/support/qmlwarningguard.h"

namespace {
QmlWarningCapture *activeCapture = nullptr;

// Qt 6.4's animation timer prints the first when a window's render loop hands its animations back
// to the timer late, and its reader bridge the second when the reader's registry, on a busy
// machine, answers a key later than Qt waits (Qt then delivers the key itself): Qt's own timing,
// not a fault of the window.
bool isQtTimingNoise(const QString &message)
{
    return message == QLatin1StringView("QUnifiedTimer::stopAnimationDriver: driver is not running")
        || (message.startsWith(QLatin1StringView("QSpiApplication::keyEventError"))
            && message.contains(QLatin1StringView("org.freedesktop.DBus.Error.NoReply")));
}
} // namespace

QmlWarningCapture::QmlWarningCapture()
    : m_previous(qInstallMessageHandler(&QmlWarningCapture::handle))
{
    Q_ASSERT(!activeCapture);
    activeCapture = this;
}

QmlWarningCapture::~QmlWarningCapture()
{
    activeCapture = nullptr;
    qInstallMessageHandler(m_previous);
}

std::string QmlWarningCapture::report() const
{
    return m_warnings.join(u'\n').toStdString();
}

void QmlWarningCapture::handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtDebugMsg || type == QtInfoMsg || isQtTimingNoise(message)) {
        if (activeCapture && activeCapture->m_previous)
            activeCapture->m_previous(type, context, message);
        return;
    }
    QmlWarningGuard::check(type, context, message);
    if (activeCapture)
        activeCapture->m_warnings.append(message);
}
