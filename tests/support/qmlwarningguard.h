#pragma once

#include <QString>
#include <QtGlobal>

// Fails the running test on any warning or error that a QML document or the QML engine prints,
// whether a capture collects it or not: a binding that throws or a name that resolves to the
// wrong object is a fault of the view, never noise.
namespace QmlWarningGuard {
// Installs the process's message handler; the test main() calls it once.
void install();
// Whether the message is a warning or error of QML: a document's line, the engine or console.
[[nodiscard]] bool isFromQml(QtMsgType type, const QMessageLogContext &context, const QString &message);
// Fails the running test when the message is one of QML's; handlers that take messages call it.
void check(QtMsgType type, const QMessageLogContext &context, const QString &message);

// While it lives, a QML message holding this text is one the test provokes on purpose.
class Expected {
public:
    explicit Expected(QString text);
    ~Expected();
    Expected(const Expected &) = delete;
    Expected &operator=(const Expected &) = delete;

private:
    QString m_text;
};
} // namespace QmlWarningGuard
