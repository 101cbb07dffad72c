import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// One month of the habit as a heat map, with month navigation. Clicking a day checks in,
// Shift-click takes one back, the context menu offers the rest.
HabitCardBackground {
    id: section

    property QtObject habit
    property HabitDetailController details
    property date menuDay

    implicitHeight: layout.implicitHeight + Theme.spacing4xl * 2

    // The day's menu at a point of the map, unless the day lies ahead.
    function openDayMenu(day, x, y) {
        const cell = heatMap.cellInfo(day);
        if (!cell.takesCheckIns)
            return;
        section.menuDay = day;
        cellMenu.canAdd = cell.canAdd;
        cellMenu.canRemove = cell.canRemove;
        cellMenu.offersClear = cell.offersClear;
        cellMenu.popup(heatMap, x, y);
    }
    function checkIn(day, modifiers) {
        const cell = heatMap.cellInfo(day);
        if (!cell.takesCheckIns)
            return;
        Habits.adjust(section.habit, day, Habits.clickAction(modifiers));
    }

    ColumnLayout {
        id: layout

        anchors.fill: parent
        anchors.margins: Theme.spacing4xl
        spacing: Theme.spacing2xl

        RowLayout {
            Layout.fillWidth: true

            TitleText {
                objectName: "monthTitle"
                // The month's grid below is named by it.
                Accessible.ignored: true
                text: section.details ? section.details.monthTitle : ""
            }
            Item {
                Layout.fillWidth: true
            }
            SecondaryText {
                Layout.rightMargin: Theme.spacingXs
                visible: text !== ""
                text: section.details ? section.details.perDayText : ""
            }
            HabitMonthButton {
                symbol: "chevron.left"
                label: qsTr("Previous month")
                onClicked: section.details.changeMonth(-1)
            }
            HabitMonthButton {
                symbol: "chevron.right"
                label: qsTr("Next month")
                enabled: section.details ? section.details.canGoToNextMonth : false
                onClicked: section.details.changeMonth(1)
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacingSm

            EqualCellsRow {
                id: weekdays

                Layout.fillWidth: true
                model: section.details ? section.details.weekdaySymbols : []
                delegate: CaptionText {
                    required property string modelData

                    // The days below are read with their dates.
                    Accessible.ignored: true
                    width: weekdays.cellWidth
                    horizontalAlignment: Text.AlignHCenter
                    text: modelData
                    font.weight: Font.Medium
                }
            }
        }
        HabitHeatMap {
            id: heatMap

            objectName: "heatMap"
            Layout.fillWidth: true
            Layout.preferredHeight: implicitHeight
            habit: section.habit
            // The month the details show; the map stays empty until there are details.
            Binding on month {
                when: section.details !== null
                value: section.details?.month
            }
            accentColor: Theme.accentColor
            textColor: Theme.textColor
            secondaryTextColor: Theme.secondaryTextColor
            labelPixelSize: Theme.subheadlineSize
            colorBlindFriendly: Theme.colorBlindFriendly
            hoveredDay: heatArea.hoveredDay
            // One Tab stop: the arrows move between days, Return or Space checks in as a click
            // does, the menu key opens the day's menu.
            activeFocusOnTab: true
            Accessible.role: Accessible.Table
            Accessible.name: section.details ? section.details.monthTitle : ""
            Keys.onLeftPressed: moveCurrent(-1)
            Keys.onRightPressed: moveCurrent(1)
            Keys.onUpPressed: moveCurrent(-7)
            Keys.onDownPressed: moveCurrent(7)
            Keys.onReturnPressed: event => section.checkIn(currentDay, event.modifiers)
            Keys.onSpacePressed: event => section.checkIn(currentDay, event.modifiers)
            // The desktop's keys for a context menu (Shift+F10 as well as Menu).
            Keys.onPressed: event => {
                const cell = dayCells.itemAt(currentIndex);
                if (!Commands.opensContextMenu(event.key, event.modifiers) || !cell)
                    return;
                section.openDayMenu(currentDay, cell.x, cell.y + cell.height);
                event.accepted = true;
            }

            Repeater {
                id: dayCells

                model: heatMap.cells

                Item {
                    required property var modelData
                    required property int index
                    readonly property bool current: heatMap.activeFocus && index === heatMap.currentIndex

                    x: modelData.x
                    y: modelData.y
                    width: modelData.width
                    height: modelData.height
                    Accessible.role: Accessible.Cell
                    Accessible.name: modelData.label
                    Accessible.focusable: true
                    Accessible.focused: current
                    AccessibleFocus.current: current
                    Accessible.onPressAction: section.checkIn(modelData.day, Qt.NoModifier)

                    FocusRing {
                        shown: parent.current
                        targetRadius: 6
                    }
                }
            }

            MouseArea {
                id: heatArea

                property date hoveredDay: heatMap.dayAt(mouseX, mouseY)
                readonly property var info: containsMouse ? heatMap.cellInfo(hoveredDay) : ({})

                anchors.fill: parent
                hoverEnabled: true
                acceptedButtons: Qt.LeftButton | Qt.RightButton
                PlainToolTip {
                    visible: heatArea.containsMouse && (heatArea.info.help ?? "") !== ""
                    delay: 500
                    text: heatArea.info.help ?? ""
                }
                onClicked: mouse => {
                    const day = heatMap.dayAt(mouse.x, mouse.y);
                    if (mouse.button === Qt.RightButton)
                        section.openDayMenu(day, mouse.x, mouse.y);
                    else
                        section.checkIn(day, mouse.modifiers);
                }
            }
        }
    }

    HabitDayMenu {
        id: cellMenu

        onAdjust: action => Habits.adjust(section.habit, section.menuDay, action)
    }
}
