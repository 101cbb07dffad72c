/*
 * Loads the main QML file and expects exactly one root object, a window, with no warnings.
 */
#include "warningcapture.h"

#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(MainWindowTest, MainWindowLoadsWithoutWarnings)
{
    // Made before the engine, so that warnings raised during loading are captured too.
    WarningCapture capture;
    QQmlApplicationEngine engine;
    engine.load(QUrl(u"qrc:/qt/qml/Quorvale/qml/Main.qml"_s));
    ASSERT_EQ(engine.rootObjects().size(), 1);
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(capture.warnings().isEmpty()) << capture.warnings().join(u'\n').toStdString();
}
