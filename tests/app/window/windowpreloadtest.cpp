#include "app/window/windowpreload.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <gtest/gtest.h>
#include <memory>

// Each test runs in a process of its own, so the preload is the first import of the controls.
TEST(WindowPreloadTest, AnEngineMadeAfterThePreloadGetsTheWindowsControlsStyle)
{
    // The style the environment asks for is the one the preload must not let through.
    qputenv("QT_QUICK_CONTROLS_STYLE", "Basic");
    {
        const WindowPreload preload;
    }
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQuick.Controls\nButton {}\n", QUrl());
    const std::unique_ptr<QObject> button(component.create());
    ASSERT_TRUE(button) << component.errorString().toStdString();
    // Fusion draws a button's background with a panel of its own; the default style, with a
    // plain rectangle.
    const auto *background = button->property("background").value<QQuickItem *>();
    ASSERT_TRUE(background);
    EXPECT_TRUE(QByteArrayView(background->metaObject()->className()).startsWith("ButtonPanel"))
        << background->metaObject()->className();
}
