import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// The tray panel: the chosen tab's content, the tab bar under it and the footer. Ctrl+Tab and
// Ctrl+Shift+Tab switch tabs from anywhere in the panel; the tab bar takes the arrow keys.
FocusScope {
    id: panel

    implicitWidth: 336
    implicitHeight: column.implicitHeight

    Keys.onPressed: event => {
        if (event.modifiers & Qt.ControlModifier && (event.key === Qt.Key_Tab || event.key === Qt.Key_Backtab)) {
            TrayPanel.moveSelection(event.key === Qt.Key_Backtab || event.modifiers & Qt.ShiftModifier ? -1 : 1);
            event.accepted = true;
        }
    }

    ColumnLayout {
        id: column

        anchors.fill: parent
        spacing: 0

        Loader {
            id: content

            objectName: "trayContent"
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spacing3xl
            Layout.rightMargin: Theme.spacing3xl
            focus: true
            sourceComponent: {
                switch (TrayPanel.selection) {
                case "calendar":
                    return calendarTab;
                case "habits":
                    return habitsTab;
                case "focus":
                    return focusTab;
                default:
                    return tasksTab;
                }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: Theme.separatorColor
        }
        RowLayout {
            id: tabBar

            // The tabs are built anew when the selection moves; the arrow keys keep the focus on it.
            property bool movedByKeys

            function moveByKeys(step) {
                movedByKeys = true;
                TrayPanel.moveSelection(step);
            }

            objectName: "trayTabBar"
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spacingMd
            Layout.rightMargin: Theme.spacingMd
            Layout.topMargin: Theme.spacingSm
            Layout.bottomMargin: Theme.spacingSm
            spacing: Theme.spacingXs

            Repeater {
                model: TrayPanel.tabs

                // A tab to a screen reader: its role and checked state come from the button.
                delegate: TabButton {
                    id: tabButton

                    required property var modelData

                    objectName: "trayTab_" + modelData.value
                    Layout.fillWidth: true
                    implicitHeight: 30
                    focusPolicy: Qt.StrongFocus
                    // The panel keeps the tab shown: a click asks for it and leaves the state to follow.
                    autoExclusive: false
                    checked: modelData.isCurrent
                    onToggled: checked = Qt.binding(() => tabButton.modelData.isCurrent)
                    Accessible.name: modelData.accessibleName
                    Accessible.selectable: true
                    Accessible.selected: modelData.isCurrent
                    // A tab made while a screen reader runs gets no Press from the shared button
                    // hook on this Qt.
                    Accessible.onPressAction: clicked()
                    onClicked: TrayPanel.chooseTab(modelData.value)
                    Keys.onLeftPressed: tabBar.moveByKeys(-1)
                    Keys.onRightPressed: tabBar.moveByKeys(1)
                    Component.onCompleted: if (tabBar.movedByKeys && modelData.isCurrent) {
                        tabBar.movedByKeys = false;
                        forceActiveFocus(Qt.TabFocusReason);
                    }

                    background: Rectangle {
                        radius: Theme.radiusLg
                        color: tabButton.modelData.isCurrent ? Theme.accentWash : tabButton.hovered ? Theme.hoverWash : "transparent"
                    }
                    contentItem: SymbolIcon {
                        name: tabButton.modelData.symbol
                        size: Theme.headlineSize
                        color: tabButton.modelData.isCurrent ? Theme.accentColor : Theme.secondaryTextColor
                    }
                    FocusRing {}
                    PlainToolTip {
                        visible: tabButton.hovered
                        text: tabButton.modelData.toolTip
                    }
                }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: Theme.separatorColor
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spacingXl
            Layout.rightMargin: Theme.spacingXl
            Layout.topMargin: Theme.spacingMd
            Layout.bottomMargin: Theme.spacingMd
            spacing: Theme.spacingSm

            TrayFooterButton {
                objectName: "trayOpenButton"
                text: qsTr("Open Quorvale")
                symbol: "arrow.up.forward.app"
                toolTip: qsTr("Bring the Quorvale window to the front")
                onClicked: TrayPanel.navigation.openMainWindow()
            }
            Item {
                Layout.fillWidth: true
            }
            TrayFooterButton {
                objectName: "traySettingsButton"
                symbol: "gearshape"
                symbolSize: Theme.bodySize
                toolTip: qsTr("Settings")
                Accessible.name: qsTr("Open settings")
                onClicked: TrayPanel.navigation.openSettings()
            }
        }
    }

    Component {
        id: tasksTab

        TrayTasksTab {
            controller: TrayPanel.tasks
        }
    }
    Component {
        id: calendarTab

        TrayCalendarTab {
            controller: TrayPanel.calendar
        }
    }
    Component {
        id: habitsTab

        TrayHabitsTab {
            controller: TrayPanel.habits
        }
    }
    Component {
        id: focusTab

        TrayFocusTab {
            controller: TrayPanel.focus
        }
    }
}
