#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
QStringList *capturedWarnings = nullptr;

void captureWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg && capturedWarnings)
        capturedWarnings->append(message);
}

// Collects every warning the QML engine prints while it lives.
class WarningCapture
{
public:
    WarningCapture()
        : m_previous(qInstallMessageHandler(captureWarnings))
    {
        capturedWarnings = &m_warnings;
    }
    ~WarningCapture()
    {
        capturedWarnings = nullptr;
        qInstallMessageHandler(m_previous);
    }
    [[nodiscard]] const QStringList &warnings() const { return m_warnings; }

private:
    QStringList m_warnings;
    QtMessageHandler m_previous;
};
}

TEST(MainWindowTest, MainWindowLoadsWithoutWarnings)
{
    WarningCapture capture;
    QQmlApplicationEngine engine;
    engine.load(QUrl(u"qrc:/qt/qml/Quorvale/qml/Main.qml"_s));
    ASSERT_EQ(engine.rootObjects().size(), 1);
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(capture.warnings().isEmpty()) << capture.warnings().join(u'\n').toStdString();
}
