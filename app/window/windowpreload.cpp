#include "app/window/windowpreload.h"

#include "app/theme/applicationstyle.h"

#include <QFontDatabase>
#include <QQmlComponent>
#include <QQmlEngine>

namespace {
// The Qt modules of the window's first frame; the window's own module registers with the program.
constexpr QByteArrayView windowImports = "import QtQuick\n"
                                         "import QtQuick.Controls\n"
                                         "import QtQuick.Layouts\n"
                                         "import Qt.labs.qmlmodels\n"
                                         "QtObject {}\n";
} // namespace

WindowPreload::WindowPreload()
{
    // The controls' plugin picks its style when it is first imported.
    ApplicationStyle::apply();
    m_thread = std::jthread([] {
        // The database reads the system's fonts on first use; their engines stay each thread's own.
        (void)QFontDatabase::families();
        // The engine is thrown away: the plugins and their types stay. A module that fails to
        // load here fails again, and is reported, when the window loads.
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData(windowImports.toByteArray(), QUrl());
    });
}

WindowPreload::~WindowPreload() = default;
