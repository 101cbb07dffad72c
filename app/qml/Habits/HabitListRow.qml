import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// One habit in the list: icon, name, streak line and the last seven days. A click beside the
// dots selects the habit; the dots check in.
Item {
    id: row

    property QtObject habit
    property var rowFigures: ({})
    property bool archivedRow: false
    // The habit list has the keys: the selected row shows them, on itself and its key day.
    property bool listHasKeys: false
    readonly property bool selected: Habits.selectedHabit === habit
    readonly property bool keyboardCurrent: listHasKeys && selected

    function openKeyDayMenu() {
        const dot = dots.itemAt(Habits.keyDayIndex);
        if (dot && dot.interactive)
            dot.openMenu();
    }
    readonly property color habitColor: Habits.habitColor(habit ? habit.colorHex : "")

    implicitHeight: content.implicitHeight + Theme.spacingMd * 2
    opacity: archivedRow ? 0.6 : 1
    Accessible.role: Accessible.ListItem
    Accessible.name: habit ? habit.name : ""
    Accessible.description: row.rowFigures.streakAccessibilityLabel ?? ""
    Accessible.selectable: true
    Accessible.selected: selected

    Rectangle {
        anchors.fill: parent
        radius: Theme.radiusLg
        color: row.selected ? Theme.accentWash : (rowArea.containsMouse ? Theme.hoverWash : "transparent")

        FocusRing {
            shown: row.keyboardCurrent
            spacing: 0
        }
    }

    MouseArea {
        id: rowArea

        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onClicked: mouse => {
            if (mouse.button === Qt.RightButton)
                rowMenu.popup();
            else
                Habits.select(row.habit);
        }
    }

    RowLayout {
        id: content

        anchors.fill: parent
        anchors.leftMargin: Theme.spacingLg
        anchors.rightMargin: Theme.spacingLg
        anchors.topMargin: Theme.spacingMd
        anchors.bottomMargin: Theme.spacingMd
        spacing: Theme.spacingXl

        Rectangle {
            implicitWidth: 34
            implicitHeight: 34
            radius: width / 2
            color: Theme.withAlpha(row.habitColor, Theme.badgeOpacity)

            SymbolIcon {
                anchors.centerIn: parent
                name: row.habit ? row.habit.icon : ""
                size: Theme.symbolXl
                color: row.habitColor
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.minimumWidth: 0
            Layout.preferredWidth: 0
            spacing: Theme.spacingXs

            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spacingXs

                // A long name takes a second line before it is cut.
                TitleText {
                    objectName: "habitName"
                    Layout.fillWidth: true
                    text: row.habit ? row.habit.name : ""
                    wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                    elide: Text.ElideRight
                    maximumLineCount: 2
                    font.pixelSize: Theme.calloutSize
                }
                SymbolIcon {
                    visible: row.habit !== null && row.habit.isShared
                    name: "person.2.fill"
                    size: Theme.footnoteSize
                    color: Theme.accentColor
                    PlainToolTip {
                        visible: sharedHover.hovered
                        text: qsTr("Shared")
                    }
                    Accessible.ignored: false
                    Accessible.name: qsTr("Shared")

                    HoverHandler {
                        id: sharedHover
                    }
                }
            }
            // The row's description says its streak and the week's figure is a note of the row:
            // as texts, a reader coming into the page read them as texts of the page.
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spacingXs

                SymbolIcon {
                    name: "flame.fill"
                    size: Theme.subheadlineSize
                    color: (row.rowFigures.hasStreak ?? false) ? Theme.streakColor : Theme.secondaryTextColor
                    opacity: (row.rowFigures.hasStreak ?? false) ? 1 : 0.5
                }
                SecondaryText {
                    objectName: "streakText"
                    text: row.rowFigures.streakText ?? ""
                    opacity: (row.rowFigures.hasStreak ?? false) ? 1 : 0.7
                    Accessible.ignored: true
                }
                SecondaryText {
                    visible: (row.rowFigures.weekProgress ?? "") !== ""
                    text: "·"
                    opacity: 0.7
                    Accessible.ignored: true
                }
                SecondaryText {
                    Layout.fillWidth: true
                    visible: (row.rowFigures.weekProgress ?? "") !== ""
                    elide: Text.ElideRight
                    text: row.rowFigures.weekProgress ?? ""
                    Accessible.role: Accessible.Paragraph
                    Accessible.name: text
                }
            }
        }
        Row {
            Layout.leftMargin: Theme.spacingMd
            spacing: Theme.spacingSm

            Repeater {
                id: dots

                model: row.rowFigures.days ?? []

                HabitDayDot {
                    required property var modelData
                    required property int index

                    day: modelData
                    habitColor: row.habitColor
                    habitName: row.habit ? row.habit.name : ""
                    interactive: !row.archivedRow
                    keyCurrent: row.keyboardCurrent && !row.archivedRow && index === Habits.keyDayIndex
                    onAdjust: action => Habits.adjust(row.habit, modelData.date, action)
                    onPressedOutside: Habits.select(row.habit)
                }
            }
        }
    }

    StyledMenu {
        id: rowMenu

        StyledMenuItem {
            text: qsTr("Edit")
            onTriggered: Habits.edit(row.habit)
        }
        StyledMenuItem {
            text: Habits.archiveText(row.archivedRow)
            onTriggered: row.archivedRow ? Habits.unarchive(row.habit) : Habits.archive(row.habit)
        }
        StyledMenuSeparator {}
        StyledMenuItem {
            text: qsTr("Delete")
            onTriggered: Habits.requestDelete(row.habit)
        }
    }
}
