import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// One calendar of an account: its colour, name, whether it shows on the calendar, and how it
// syncs.
RowLayout {
    id: row

    required property var modelData
    required property IntegrationsController controller

    spacing: 10
    implicitHeight: 34

    Rectangle {
        implicitWidth: 12
        implicitHeight: 12
        radius: 6
        color: row.modelData.color
        PlainToolTip {
            visible: swatchHover.hovered
            text: qsTr("Change color for %1").arg(row.modelData.name)
        }
        HoverHandler {
            id: swatchHover
        }
        MouseArea {
            anchors.fill: parent
            onClicked: colorMenu.popup()
        }
        StyledMenu {
            id: colorMenu
            Instantiator {
                model: Sidebar.palette
                delegate: StyledMenuItem {
                    required property string modelData
                    text: "#" + modelData
                    onTriggered: row.controller.setCalendarColor(row.modelData.object, modelData)
                }
                onObjectAdded: (index, object) => colorMenu.insertItem(index, object)
                onObjectRemoved: (index, object) => colorMenu.removeItem(object)
            }
        }
    }
    Label {
        Layout.fillWidth: true
        text: row.modelData.name
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.pixelSize: 12 * Theme.textScale
        color: row.modelData.isVisible ? Theme.textColor : Theme.secondaryTextColor
    }
    StyledComboBox {
        objectName: "calendarSyncModeBox"
        implicitWidth: 110
        font.pixelSize: Math.round(11 * Theme.textScale)
        model: row.modelData.allowsTwoWay ? [qsTr("Off"), qsTr("One-way"), qsTr("Two-way")] : [qsTr("Off"), qsTr("One-way")]
        currentIndex: row.modelData.syncModeIndex
        helpText: qsTr("How this calendar syncs with Quorvale")
        onActivated: index => row.controller.setCalendarSyncMode(row.modelData.object, index)
    }
    StyledCheckBox {
        objectName: "calendarVisibleCheck"
        checked: row.modelData.isVisible
        helpText: row.modelData.isVisible ? qsTr("Hide on calendar") : qsTr("Show on calendar")
        onToggled: row.controller.setCalendarVisible(row.modelData.object, checked)
    }
}
