import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// The column of section buttons along the window's leading edge, then activity, search, the
// sync dot and settings. Up and Down move between its buttons.
Rectangle {
    id: rail

    required property ActivityBadge activityBadge

    implicitWidth: 56
    color: Theme.railColor

    // Arrow keys that the focused rail button leaves unhandled arrive here.
    function moveFocus(step) {
        const buttons = []
        for (const group of [sectionButtons, column]) {
            for (let i = 0; i < group.children.length; ++i) {
                if (group.children[i] instanceof RailButton)
                    buttons.push(group.children[i])
            }
        }
        const next = buttons.findIndex(button => button.activeFocus) + step
        if (next >= 0 && next < buttons.length)
            buttons[next].forceActiveFocus(Qt.TabFocusReason)
    }

    Keys.onUpPressed: moveFocus(-1)
    Keys.onDownPressed: moveFocus(1)

    ColumnLayout {
        id: column

        anchors.fill: parent
        anchors.topMargin: Theme.spacingXl
        anchors.bottomMargin: Theme.spacingXl
        spacing: Theme.spacingSm

        // The sections stand in a positioner, not in the layout: Qt 6.4's layouts keep the rows a
        // Repeater gave up until their next polish, and a window resize before it reads freed rows.
        Column {
            id: sectionButtons

            Layout.alignment: Qt.AlignHCenter
            spacing: column.spacing

            Repeater {
                model: Sections
                delegate: RailButton {
                    required property int section
                    required property string title
                    required symbol

                    symbolSize: Theme.symbolXl
                    selected: AppState.section === section
                    tooltip: title
                    onClicked: Commands.showSection(section)
                }
            }
        }

        Item {
            Layout.fillHeight: true
        }

        RailButton {
            objectName: "activityRailButton"
            symbol: "clock.arrow.circlepath"
            selected: false
            symbolColor: AppState.activityPresented ? Theme.accentColor : Theme.secondaryTextColor
            tooltip: qsTr("Activity")
            Accessible.name: rail.activityBadge.accessibleLabel
            onClicked: Commands.toggleActivity()

            Rectangle {
                readonly property bool shown: rail.activityBadge.hasUnseenPartnerActivity

                x: parent.width - width - 8
                y: 9
                width: Theme.frameDot
                height: Theme.frameDot
                radius: width / 2
                color: Theme.accentColor
                border.width: 1.5
                border.color: Theme.railColor
                scale: shown ? 1 : 0
                opacity: shown ? 1 : 0

                Behavior on scale {
                    enabled: Theme.animationsEnabled
                    NumberAnimation { duration: Theme.standardDuration; easing.type: Easing.InOutQuad }
                }
                Behavior on opacity {
                    enabled: Theme.animationsEnabled
                    NumberAnimation { duration: Theme.standardDuration; easing.type: Easing.InOutQuad }
                }
            }
        }
        RailButton {
            symbol: "magnifyingglass"
            tooltip: qsTr("Search (Ctrl+F)")
            onClicked: Commands.search()
        }
        SyncStatusDot {
            Layout.alignment: Qt.AlignHCenter
        }
        RailButton {
            objectName: "settingsRailButton"
            symbol: "gearshape"
            tooltip: qsTr("Settings (Ctrl+,)")
            Accessible.name: qsTr("Settings")
            onClicked: Commands.openSettings()
        }
    }
}
