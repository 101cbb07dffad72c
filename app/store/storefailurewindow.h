#pragma once

#include "app/theme/applicationpalette.h"

#include <QQmlEngine>
#include <memory>

class QQuickWindow;
class StoreFailureController;
class ThemeManager;

// The window that stands in for the main windows when the store can't be opened, with its own
// engine: the services the main windows publish need the store.
class StoreFailureWindow {
public:
    static constexpr QStringView qml = u"qrc:/qt/qml/Quorvale/qml/Shell/StoreFailureWindow.qml";

    StoreFailureWindow(StoreFailureController &controller, const ThemeManager &theme);
    ~StoreFailureWindow();
    StoreFailureWindow(const StoreFailureWindow &) = delete;
    StoreFailureWindow &operator=(const StoreFailureWindow &) = delete;

    // Null when the window can't be built (logged).
    [[nodiscard]] QQuickWindow *window() const { return m_window.get(); }
    enum class Answer { Quit, StartWithoutLegacyStore };
    // Shows the window until the user answers or closes it, which quits.
    [[nodiscard]] Answer exec();

private:
    StoreFailureController &m_controller;
    ApplicationPalette m_palette;
    QQmlEngine m_engine;
    std::unique_ptr<QQuickWindow> m_window;
};
