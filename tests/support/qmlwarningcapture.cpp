#include "tests/support/qmlwarningcapture.h"

#include "tests/support/qmlwarningguard.h"

namespace {
QmlWarningCapture *activeCapture = nullptr;
}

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
    if (type == QtDebugMsg || type == QtInfoMsg) {
        if (activeCapture && activeCapture->m_previous)
            activeCapture->m_previous(type, context, message);
        return;
    }
    QmlWarningGuard::check(type, context, message);
    if (activeCapture)
        activeCapture->m_warnings.append(message);
}
