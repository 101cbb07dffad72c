/*
 * Sends Qt's messages to the list of the living WarningCapture. A message handler is a plain
 * function without a context, so a file-wide pointer leads it there, and only one capture may live
 * at a time.
 */
#include "warningcapture.h"

namespace {
QStringList *capturedWarnings = nullptr;

void captureWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    // Nothing is passed on to the previous handler, so debug and info messages are dropped
    // meanwhile.
    if (type != QtDebugMsg && type != QtInfoMsg && capturedWarnings)
        capturedWarnings->append(message);
}
} // namespace

WarningCapture::WarningCapture()
    : m_previous(qInstallMessageHandler(captureWarnings))
{
    capturedWarnings = &m_warnings;
}

WarningCapture::~WarningCapture()
{
    capturedWarnings = nullptr;
    qInstallMessageHandler(m_previous);
}
