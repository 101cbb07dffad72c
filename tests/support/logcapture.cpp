/*
 * Takes over Qt's message handler while an instance lives and keeps the messages of one category
 * in static members, since the handler is a plain function without an object. The lines stay
 * readable until the next capture clears them.
 */
#include "tests/support/logcapture.h"

#include "tests/support/qmlwarningguard.h"

#include <algorithm>

LogCapture::LogCapture(const char *category)
    : m_previous(qInstallMessageHandler(&LogCapture::handle))
{
    // Only the pointer is kept, so the text must outlive the capture.
    s_category = category;
    s_lines.clear();
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(m_previous);
}

bool LogCapture::contains(QtMsgType type, const QString &text)
{
    return std::any_of(s_lines.cbegin(), s_lines.cend(),
                       [&](const auto &line) { return line.first == type && line.second.contains(text); });
}

void LogCapture::handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Comes before the category filter, so messages that are not collected reach the guard as
    // well.
    QmlWarningGuard::check(type, context, message);
    if (context.category && qstrcmp(context.category, s_category) == 0)
        s_lines.emplace_back(type, message);
}
