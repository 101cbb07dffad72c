/*
 * Sits in Qt's message handler and turns warnings from QML into failures of the running GoogleTest
 * test. A message passes through check(), which drops what isn't from QML and what a living
 * Expected announces, and is then printed by the handler that was there before. The list of
 * expected texts is shared by the whole process and has no lock.
 */
#include "tests/support/qmlwarningguard.h"

#include <QStringList>
#include <cstdio>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
QtMessageHandler printer = nullptr;
QStringList expected;

void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    QmlWarningGuard::check(type, context, message);
    if (printer)
        printer(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

bool fromDocument(const char *file)
{
    // Qt leaves the file null when a message carries no context, as in release builds by default.
    const QLatin1StringView name(file ? file : "");
    return name.endsWith(".qml"_L1) || name.endsWith(".js"_L1) || name.endsWith(".mjs"_L1);
}
} // namespace

void QmlWarningGuard::install()
{
    printer = qInstallMessageHandler(&handle);
}

// Several signs are tried because a message may lack a category or a file: a text such as
// "Main.qml:12: ..." is recognised by its content alone.
bool QmlWarningGuard::isFromQml(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtDebugMsg || type == QtInfoMsg)
        return false;
    const QLatin1StringView category(context.category ? context.category : "");
    return category == "qml"_L1 || category == "js"_L1 || category.startsWith("qt.qml"_L1) || fromDocument(context.file)
        || message.contains(".qml:"_L1) || message.startsWith("QQmlComponent"_L1) || message.startsWith("QML "_L1);
}

void QmlWarningGuard::check(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (!isFromQml(type, context, message))
        return;
    for (const QString &text : std::as_const(expected)) {
        if (message.contains(text))
            return;
    }
    // Outside a running test there is nothing to fail, so the message is only printed.
    if (::testing::UnitTest::GetInstance()->current_test_info())
        ADD_FAILURE() << "QML printed: " << message.toStdString();
}

QmlWarningGuard::Expected::Expected(QString text)
    : m_text(std::move(text))
{
    expected.append(m_text);
}

// Removes a single entry, so when two living objects expect the same text, it stays expected until
// both are gone.
QmlWarningGuard::Expected::~Expected()
{
    expected.removeOne(m_text);
}
