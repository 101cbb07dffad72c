#include "app/window/qmlmodulepreload.h"

#include "app/theme/applicationstyle.h"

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

QmlModulePreload::QmlModulePreload()
{
    // The controls' plugin picks its style when it is first imported.
    ApplicationStyle::apply();
    m_thread = std::jthread([] {
        // The engine is thrown away: the plugins and their types stay. A module that fails to
        // load here fails again, and is reported, when the window loads.
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData(windowImports.toByteArray(), QUrl());
    });
}

QmlModulePreload::~QmlModulePreload() = default;
