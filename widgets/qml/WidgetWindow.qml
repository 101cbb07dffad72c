import QtQuick
import QuorvaleWidgets

// The window of one placed widget: frameless, out of the task bar, below other windows where the
// desktop keeps windows below; elsewhere a plain small window. The desk widget sizes it. A plain
// window, not a utility one: desktops hide the utility windows of an application that is not
// active, and the widget program never is.
Window {
    id: window

    required property DeskWidget deskWidget
    required property WidgetViewController controller
    required property WidgetStyle widgetStyle

    flags: Qt.Window | Qt.FramelessWindowHint | Qt.WindowStaysOnBottomHint
    color: "transparent"
    title: controller.displayName

    WidgetSurface {
        anchors.fill: parent
        controller: window.controller
        widgetStyle: window.widgetStyle
        deskWidget: window.deskWidget
    }
}
