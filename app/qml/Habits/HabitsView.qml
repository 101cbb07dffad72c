import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// The Habits section: the habit list with its stats strip beside the selected habit's detail
// panel, or the invitation to create the first habit.
Rectangle {
    id: page

    color: Theme.windowColor
    clip: true

    Component.onCompleted: Habits.pageShown()

    Shortcut {
        sequences: ["Shift+Ctrl+N"]
        enabled: !Habits.isEmpty && !Habits.editor.isOpen
        onActivated: Habits.newHabit()
    }

    ColumnLayout {
        objectName: "habitsEmptyState"
        anchors.centerIn: parent
        width: Math.min(parent.width - 40, 420)
        spacing: Theme.spacing2xl
        visible: Habits.isEmpty

        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: 96
            implicitHeight: 96
            radius: width / 2
            color: Theme.accentWash

            SymbolIcon {
                anchors.centerIn: parent
                name: "leaf.fill"
                size: Theme.symbol4xl
                color: Theme.accentColor
            }
        }
        BodyText {
            Layout.fillWidth: true
            text: qsTr("Build your first habit")
            horizontalAlignment: Text.AlignHCenter
            Accessible.role: Accessible.Heading
            Accessible.name: text
            font.pixelSize: Theme.pageTitleSize
            font.bold: true
        }
        Label {
            Layout.fillWidth: true
            text: qsTr("Track daily routines and watch your streaks grow.")
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            color: Theme.secondaryTextColor
        }
        HabitAccentButton {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: Theme.spacingXs
            text: qsTr("New Habit")
            symbol: "plus"
            large: true
            onClicked: Habits.newHabit()
        }
    }

    SplitView {
        anchors.fill: parent
        visible: !Habits.isEmpty
        orientation: Qt.Horizontal

        // The list grows with the text size, so names keep their room beside the week's dots.
        ColumnLayout {
            readonly property real scale: Math.max(1, Theme.textScale)

            SplitView.minimumWidth: 320
            SplitView.preferredWidth: Math.round(440 * scale)
            SplitView.maximumWidth: Math.round(560 * scale)
            spacing: 0

            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: Theme.spacing3xl
                Layout.rightMargin: Theme.spacing3xl
                Layout.topMargin: Theme.spacing2xl
                Layout.bottomMargin: Theme.spacing2xl

                BodyText {
                    objectName: "habitsTitle"
                    text: qsTr("Habits")
                    font.pixelSize: Theme.pageTitleSize
                    font.bold: true
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                Item {
                    Layout.fillWidth: true
                }
                HabitAccentButton {
                    id: newHabitButton

                    objectName: "newHabitButton"
                    text: qsTr("New Habit")
                    symbol: "plus"
                    PlainToolTip {
                        visible: newHabitButton.hovered
                        text: qsTr("Create a new habit (⇧Ctrl+N)")
                    }
                    onClicked: Habits.newHabit()
                }
            }
            HabitStatsStrip {
                Layout.fillWidth: true
                Layout.leftMargin: Theme.spacing3xl
                Layout.rightMargin: Theme.spacing3xl
                Layout.bottomMargin: Theme.spacingXl
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 1
                color: Theme.separatorColor
            }
            PlainListView {
                id: habitList

                objectName: "habitList"
                Layout.fillWidth: true
                Layout.fillHeight: true
                topMargin: Theme.spacingXl
                bottomMargin: Theme.spacingXl
                leftMargin: Theme.spacingXl
                rightMargin: Theme.spacingXl
                spacing: Theme.spacingXs
                clip: true
                model: Habits.activeHabits
                // One Tab stop: Up and Down select a habit, Left and Right move along its week,
                // Return or Space checks in on that day as a click does (Shift takes one back),
                // the menu key opens the day's menu.
                activeFocusOnTab: true
                Accessible.role: Accessible.List
                Accessible.name: qsTr("Habits")
                Keys.onUpPressed: Habits.moveSelection(-1)
                Keys.onDownPressed: Habits.moveSelection(1)
                Keys.onLeftPressed: Habits.moveKeyDay(-1)
                Keys.onRightPressed: Habits.moveKeyDay(1)
                Keys.onReturnPressed: event => Habits.checkInKeyDay(event.modifiers)
                Keys.onEnterPressed: event => Habits.checkInKeyDay(event.modifiers)
                Keys.onSpacePressed: event => Habits.checkInKeyDay(event.modifiers)
                // The desktop's keys for a context menu (Shift+F10 as well as Menu).
                Keys.onPressed: event => {
                    const row = itemAtIndex(Habits.selectedRow);
                    if (!Commands.opensContextMenu(event.key, event.modifiers) || !row)
                        return;
                    row.openKeyDayMenu();
                    event.accepted = true;
                }
                ScrollBar.vertical: ScrollBar {
                    policy: ScrollBar.AsNeeded
                }
                delegate: HabitListRow {
                    required property var object
                    required property var figures

                    width: ListView.view.width - 24
                    habit: object
                    rowFigures: figures
                    archivedRow: false
                    listHasKeys: habitList.activeFocus
                }
                footer: HabitArchivedSection {
                    width: ListView.view.width - 24
                    listHasKeys: habitList.activeFocus
                }

                Connections {
                    target: Habits

                    function onSelectionChanged() {
                        if (Habits.selectedRow >= 0)
                            habitList.positionViewAtIndex(Habits.selectedRow, ListView.Contain);
                    }
                }
            }
        }

        Item {
            SplitView.minimumWidth: 380
            SplitView.fillWidth: true

            Loader {
                anchors.fill: parent
                active: Habits.selectedHabit !== null
                sourceComponent: HabitDetailPanel {
                    habit: Habits.selectedHabit
                }
            }
            ColumnLayout {
                anchors.centerIn: parent
                spacing: Theme.spacingLg
                visible: Habits.selectedHabit === null

                SymbolIcon {
                    Layout.alignment: Qt.AlignHCenter
                    name: "hand.tap"
                    size: Theme.heroSize
                    color: Theme.secondaryTextColor
                    opacity: 0.7
                }
                SecondaryText {
                    text: qsTr("Select a habit")
                    font.pixelSize: Theme.headlineSize
                    font.weight: Font.DemiBold
                }
            }
        }
    }

    // The sheets are built the first time they are wanted.
    DeferredLoader {
        needed: Habits.editor.isOpen
        source: "HabitEditSheet.qml"
    }

    DeferredLoader {
        needed: Habits.pendingDelete !== null
        source: "HabitDeleteDialog.qml"
    }
}
