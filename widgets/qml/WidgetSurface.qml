import QtQuick
import QuorvaleWidgets

// One widget's face: the rounded background, its kind's view, and the whole face as one link.
// Dragging moves the window; the menu key or a right click asks the desk for the widget's menu.
Rectangle {
    id: surface

    required property WidgetViewController controller
    required property WidgetStyle widgetStyle
    // The placed widget this face belongs to; none in previews.
    property DeskWidget deskWidget: null
    property bool showsKeyboardFocus: false

    radius: widgetStyle.radius3xl
    color: widgetStyle.backgroundColor
    border.width: widgetStyle.dark ? 1 : 0
    border.color: widgetStyle.separatorColor
    focus: true
    activeFocusOnTab: true

    Accessible.role: Accessible.Link
    Accessible.name: controller.displayName
    Accessible.onPressAction: controller.open()

    Keys.onPressed: event => {
        surface.showsKeyboardFocus = true
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
            surface.controller.open()
            event.accepted = true
        } else if (surface.deskWidget && (event.key === Qt.Key_Menu
                                          || (event.key === Qt.Key_F10 && event.modifiers & Qt.ShiftModifier))) {
            surface.deskWidget.showMenu(surface.mapToGlobal(surface.width / 2, surface.height / 2))
            event.accepted = true
        }
    }

    Loader {
        id: viewLoader
        objectName: "widgetView"
        anchors.fill: parent
        anchors.margins: surface.widgetStyle.spacing3xl
        Component.onCompleted: setSource(Qt.resolvedUrl(surface.controller.viewName + ".qml"),
                                         { controller: surface.controller, widgetStyle: surface.widgetStyle })
    }

    MouseArea {
        id: tapArea
        objectName: "widgetTapArea"
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        cursorShape: Qt.PointingHandCursor
        property point pressedAt
        property bool moving: false

        onPressed: mouse => {
            surface.forceActiveFocus()
            surface.showsKeyboardFocus = false
            pressedAt = Qt.point(mouse.x, mouse.y)
            moving = false
        }
        onPositionChanged: mouse => {
            if (!moving && surface.deskWidget && (mouse.buttons & Qt.LeftButton)
                    && Math.abs(mouse.x - pressedAt.x) + Math.abs(mouse.y - pressedAt.y) > 6) {
                moving = true
                surface.deskWidget.startMove()
            }
        }
        onClicked: mouse => {
            if (mouse.button === Qt.RightButton) {
                if (surface.deskWidget)
                    surface.deskWidget.showMenu(surface.mapToGlobal(mouse.x, mouse.y))
            } else if (!moving) {
                surface.controller.open()
            }
        }
    }

    Rectangle {
        objectName: "focusRing"
        anchors.fill: parent
        radius: surface.radius
        color: "transparent"
        border.width: 2
        border.color: surface.widgetStyle.focusColor
        visible: surface.activeFocus && surface.showsKeyboardFocus
    }
}
