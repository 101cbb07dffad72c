import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// A month of days to pick one from, with the previous and next month a click away. The arrow
// keys move through the days (and across months), Return or Space picks. A screen reader meets
// it as the month's table, whose day under the cursor it hears as focused.
FocusScope {
    id: calendar

    property alias selectedDate: days.selectedDate
    signal picked(date day)

    readonly property real cellWidth: (width - 6 * grid.spacing) / 7

    implicitWidth: 268
    implicitHeight: column.implicitHeight
    activeFocusOnTab: true
    Accessible.role: Accessible.Table
    Accessible.name: days.title
    Accessible.focusable: true

    MonthGridModel {
        id: days

        firstWeekday: Settings.firstWeekday
    }

    Keys.onLeftPressed: days.moveCursor(-1)
    Keys.onRightPressed: days.moveCursor(1)
    Keys.onUpPressed: days.moveCursor(-7)
    Keys.onDownPressed: days.moveCursor(7)
    Keys.onPressed: event => {
        if (event.key === Qt.Key_PageUp) {
            days.showMonth(-1)
            event.accepted = true
        } else if (event.key === Qt.Key_PageDown) {
            days.showMonth(1)
            event.accepted = true
        }
    }
    Keys.onReturnPressed: calendar.picked(days.cursorDate)
    Keys.onEnterPressed: calendar.picked(days.cursorDate)
    Keys.onSpacePressed: calendar.picked(days.cursorDate)

    ColumnLayout {
        id: column

        width: parent.width
        spacing: Theme.spacingXs

        RowLayout {
            Layout.fillWidth: true

            TitleText {
                Layout.fillWidth: true
                text: days.title
                font.pixelSize: Theme.bodySize
            }
            IconButton {
                symbol: "chevron.left"
                tooltip: qsTr("Previous month")
                focusPolicy: Qt.NoFocus
                onClicked: days.showMonth(-1)
            }
            IconButton {
                symbol: "chevron.right"
                tooltip: qsTr("Next month")
                focusPolicy: Qt.NoFocus
                onClicked: days.showMonth(1)
            }
        }
        Grid {
            id: weekdays

            Layout.topMargin: Theme.spacingSm
            Layout.bottomMargin: Theme.spacingSm
            columns: 7
            columnSpacing: grid.spacing

            Repeater {
                model: days.weekdayNames

                CaptionText {
                    required property string modelData
                    width: calendar.cellWidth
                    text: modelData
                    horizontalAlignment: Text.AlignHCenter
                }
            }
        }
        Grid {
            id: grid

            objectName: "monthGrid"
            columns: 7
            spacing: Theme.spacing2xs

            Repeater {
                model: days

                AbstractButton {
                    id: dayButton

                    required property var date
                    required property int day
                    required property bool inMonth
                    required property bool today
                    required property bool selected
                    required property bool cursor
                    required property string spokenName
                    readonly property bool marksCursor: cursor && calendar.activeFocus
                    width: calendar.cellWidth
                    implicitHeight: 28
                    focusPolicy: Qt.NoFocus
                    hoverEnabled: true
                    opacity: inMonth ? 1 : 0.35
                    Accessible.name: spokenName
                    Accessible.focusable: true
                    Accessible.focused: marksCursor
                    AccessibleFocus.current: marksCursor
                    onClicked: calendar.picked(date)
                    background: Rectangle {
                        anchors.centerIn: parent
                        width: Theme.frameIconButton
                        height: Theme.frameIconButton
                        radius: width / 2
                        color: dayButton.selected ? Theme.accentColor
                                                  : dayButton.hovered ? Theme.hoverWash : "transparent"
                        border.width: dayButton.marksCursor ? 1.5 : 0
                        border.color: Theme.accentColor
                    }
                    contentItem: Text {
                        text: dayButton.day
                        textFormat: Text.PlainText
                        font.pixelSize: Theme.subheadlineSize
                        font.bold: dayButton.today
                        color: dayButton.selected ? Theme.onAccentColor : dayButton.today ? Theme.accentColor : Theme.textColor
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                }
            }
        }
    }
}
