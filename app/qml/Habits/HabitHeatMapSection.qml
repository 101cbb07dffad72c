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

    implicitHeight: layout.implicitHeight + 36

    ColumnLayout {
        id: layout

        anchors.fill: parent
        anchors.margins: 18
        spacing: 14

        RowLayout {
            Layout.fillWidth: true

            TitleText {
                objectName: "monthTitle"
                text: section.details ? section.details.monthTitle : ""
            }
            Item {
                Layout.fillWidth: true
            }
            SecondaryText {
                Layout.rightMargin: 4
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
            spacing: 6

            Repeater {
                model: section.details ? section.details.weekdaySymbols : []

                CaptionText {
                    required property string modelData

                    Layout.fillWidth: true
                    Layout.preferredWidth: 10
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
            month: section.details ? section.details.month : new Date()
            accentColor: Theme.accentColor
            textColor: Theme.textColor
            secondaryTextColor: Theme.secondaryTextColor
            labelPixelSize: Theme.subheadlineSize
            colorBlindFriendly: Theme.colorBlindFriendly
            hoveredDay: heatArea.hoveredDay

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
                    const cell = heatMap.cellInfo(day);
                    if (cell.future === undefined || cell.future)
                        return;
                    if (mouse.button === Qt.RightButton) {
                        section.menuDay = day;
                        cellMenu.canAdd = cell.canAdd;
                        cellMenu.canRemove = cell.canRemove;
                        cellMenu.offersClear = cell.offersClear;
                        cellMenu.popup();
                    } else {
                        Habits.adjust(section.habit, day, Habits.clickAction(mouse.modifiers));
                    }
                }
            }
        }
    }

    HabitDayMenu {
        id: cellMenu

        onAdjust: action => Habits.adjust(section.habit, section.menuDay, action)
    }
}
