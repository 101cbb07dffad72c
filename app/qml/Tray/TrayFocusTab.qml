import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// The tray panel's focus tab: the focus card, today's completed sessions and focused time, and
// "Open Grove".
ColumnLayout {
    id: tab

    required property TrayFocusController controller

    objectName: "trayFocusTab"
    spacing: Theme.spacingXl

    Item {
        implicitHeight: 2
    }
    TrayFocusCard {
        Layout.fillWidth: true
        controller: tab.controller
    }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: Theme.spacingMd

        TraySectionHeader {
            text: tab.controller.todayTitle
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacingLg

            TraySummaryStat {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                symbol: "leaf.fill"
                value: tab.controller.sessionsValue
                label: tab.controller.sessionsLabel
                tint: Theme.accentColor
                Accessible.name: tab.controller.sessionsAccessibleName
            }
            TraySummaryStat {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                symbol: "clock.fill"
                value: tab.controller.focusedValue
                label: qsTr("focused")
                tint: Theme.successColor
                Accessible.name: tab.controller.focusedAccessibleName
            }
        }
    }
    Button {
        id: grove

        objectName: "trayOpenGrove"
        Layout.fillWidth: true
        implicitHeight: 32
        text: qsTr("Open Grove")
        Accessible.name: text
        onClicked: tab.controller.openGrove()

        background: Rectangle {
            radius: Theme.radiusMd
            color: grove.down ? Theme.strongWash : Theme.faintWash
            border.color: Theme.separatorColor
        }
        contentItem: RowLayout {
            spacing: Theme.spacingSm

            Item {
                Layout.fillWidth: true
            }
            SymbolIcon {
                name: "tree.fill"
                size: Theme.subheadlineSize
                color: Theme.textColor
            }
            BodyText {
                text: grove.text
                font.weight: Font.Medium
            }
            Item {
                Layout.fillWidth: true
            }
        }
        FocusRing {}
        PlainToolTip {
            visible: grove.hovered
            text: qsTr("Open the Grove in Quorvale")
        }
    }
    Item {
        implicitHeight: 2
    }
}
