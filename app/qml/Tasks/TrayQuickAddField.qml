import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// The tray panel's one-line quick-add field. It takes the keyboard focus whenever it comes on
// screen and keeps it: Return adds the line, Escape empties it.
Rectangle {
    id: quickAdd

    property TrayQuickAddController controller: Tasks.trayQuickAdd

    implicitHeight: row.implicitHeight + Theme.spacingMd * 2
    implicitWidth: 300
    radius: Theme.radiusLg
    color: Theme.raisedColor
    border.width: field.activeFocus ? 1.5 : 1
    border.color: field.activeFocus ? Theme.withAlpha(Theme.accentColor, Theme.dividerOpacity) : Theme.separatorColor
    onVisibleChanged: if (visible)
        Qt.callLater(field.forceActiveFocus)
    Component.onCompleted: if (visible)
        Qt.callLater(field.forceActiveFocus)

    Behavior on border.width {
        enabled: Theme.animationsEnabled

        NumberAnimation {
            duration: Theme.quickDuration
            easing.type: Easing.InOutQuad
        }
    }

    RowLayout {
        id: row

        anchors.fill: parent
        anchors.leftMargin: Theme.spacingLg
        anchors.rightMargin: Theme.spacingLg
        anchors.topMargin: Theme.spacingMd
        anchors.bottomMargin: Theme.spacingMd
        spacing: Theme.spacingMd

        SymbolIcon {
            objectName: "trayQuickAddIcon"
            name: quickAdd.controller.justAdded ? "checkmark.circle.fill" : "plus.circle.fill"
            size: Theme.symbolLg
            color: quickAdd.controller.justAdded ? Theme.successColor : Theme.accentColor
            scale: quickAdd.controller.justAdded ? 1.0 : 0.95

            Behavior on scale {
                enabled: Theme.animationsEnabled

                SpringAnimation {
                    spring: 4
                    damping: 0.6
                }
            }
        }
        TextField {
            id: field

            objectName: "trayQuickAddField"
            Layout.fillWidth: true
            placeholderText: quickAdd.controller.placeholder
            // The hint changes once a task is added; the name stays.
            Accessible.name: qsTr("Add a task")
            Accessible.description: placeholderText
            font.pixelSize: Theme.bodySize
            background: null
            padding: 0
            text: quickAdd.controller.text
            onTextEdited: quickAdd.controller.text = text
            onAccepted: quickAdd.controller.submit()
            // Escape empties the line; on an empty line it goes on to the panel, which closes.
            Keys.onEscapePressed: event => {
                if (field.length > 0)
                    quickAdd.controller.clear();
                else
                    event.accepted = false;
            }
        }
        ToolButton {
            id: clearButton

            FocusRing {}
            visible: opacity > 0
            opacity: quickAdd.controller.text.length > 0 ? 1 : 0
            implicitWidth: Theme.frameFieldButton
            implicitHeight: Theme.frameFieldButton
            focusPolicy: Qt.NoFocus
            PlainToolTip {
                visible: clearButton.hovered
                text: qsTr("Clear")
            }
            Accessible.name: qsTr("Clear text")
            contentItem: SymbolIcon {
                name: "xmark.circle.fill"
                size: Theme.symbolMd
                color: Theme.secondaryTextColor
                opacity: 0.7
            }
            onClicked: quickAdd.controller.clear()

            Behavior on opacity {
                enabled: Theme.animationsEnabled

                NumberAnimation {
                    duration: Theme.quickDuration
                    easing.type: Easing.InOutQuad
                }
            }
        }
    }
}
