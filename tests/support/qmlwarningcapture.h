#pragma once

#include <QStringList>
#include <QtGlobal>
#include <string>

// Collects every warning and error printed while it lives (QML's included) instead of letting
// them scroll by, so a test can fail on them; those of QML fail the test anyway. One at a time.
class QmlWarningCapture {
public:
    QmlWarningCapture();
    ~QmlWarningCapture();
    QmlWarningCapture(const QmlWarningCapture &) = delete;
    QmlWarningCapture &operator=(const QmlWarningCapture &) = delete;

    [[nodiscard]] const QStringList &warnings() const { return m_warnings; }
    // The warnings one per line, for a failure message.
    [[nodiscard]] std::string report() const;
    void clear() { m_warnings.clear(); }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message);

    QStringList m_warnings;
    QtMessageHandler m_previous;
};
