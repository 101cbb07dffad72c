import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// A month of days to pick one from, with the previous and next month a click away. The arrow
// keys move through the days (and across months), Return or Space picks.
FocusScope {
    id: calendar

    property date selectedDate: new Date()
    signal picked(date day)

    // The day under the keyboard cursor; it starts at the selected day.
    property date cursorDate: selectedDate
    readonly property int shownYear: cursorDate.getFullYear()
    readonly property int shownMonth: cursorDate.getMonth()

    implicitWidth: 268
    implicitHeight: column.implicitHeight
    activeFocusOnTab: true

    function moveCursor(days) {
        cursorDate = new Date(cursorDate.getFullYear(), cursorDate.getMonth(), cursorDate.getDate() + days)
    }
    function showMonth(offset) {
        cursorDate = new Date(cursorDate.getFullYear(), cursorDate.getMonth() + offset, 1)
    }

    Keys.onLeftPressed: moveCursor(-1)
    Keys.onRightPressed: moveCursor(1)
    Keys.onUpPressed: moveCursor(-7)
    Keys.onDownPressed: moveCursor(7)
    Keys.onPressed: event => {
        if (event.key === Qt.Key_PageUp) {
            showMonth(-1)
            event.accepted = true
        } else if (event.key === Qt.Key_PageDown) {
            showMonth(1)
            event.accepted = true
        }
    }
    Keys.onReturnPressed: calendar.picked(cursorDate)
    Keys.onEnterPressed: calendar.picked(cursorDate)
    Keys.onSpacePressed: calendar.picked(cursorDate)

    ColumnLayout {
        id: column

        width: parent.width
        spacing: 4

        RowLayout {
            Layout.fillWidth: true

            Text {
                Layout.fillWidth: true
                text: grid.title
                textFormat: Text.PlainText
                font.pixelSize: 13 * Theme.textScale
                font.weight: Font.DemiBold
                color: Theme.textColor
            }
            IconButton {
                symbol: "chevron.left"
                tooltip: qsTr("Previous month")
                focusPolicy: Qt.NoFocus
                onClicked: calendar.showMonth(-1)
            }
            IconButton {
                symbol: "chevron.right"
                tooltip: qsTr("Next month")
                focusPolicy: Qt.NoFocus
                onClicked: calendar.showMonth(1)
            }
        }
        DayOfWeekRow {
            Layout.fillWidth: true
            locale: grid.locale
            delegate: Text {
                required property string shortName
                text: shortName
                textFormat: Text.PlainText
                font.pixelSize: 10 * Theme.textScale
                color: Theme.secondaryTextColor
                horizontalAlignment: Text.AlignHCenter
            }
        }
        MonthGrid {
            id: grid

            Layout.fillWidth: true
            year: calendar.shownYear
            month: calendar.shownMonth
            spacing: 2
            delegate: AbstractButton {
                id: dayButton

                required property var model
                readonly property bool isSelected: model.year === calendar.selectedDate.getFullYear()
                                                   && model.month === calendar.selectedDate.getMonth()
                                                   && model.day === calendar.selectedDate.getDate()
                readonly property bool isCursor: calendar.activeFocus && model.year === calendar.cursorDate.getFullYear()
                                                 && model.month === calendar.cursorDate.getMonth()
                                                 && model.day === calendar.cursorDate.getDate()
                implicitHeight: 28
                focusPolicy: Qt.NoFocus
                hoverEnabled: true
                opacity: model.month === grid.month ? 1 : 0.35
                onClicked: {
                    calendar.cursorDate = model.date
                    calendar.picked(model.date)
                }
                background: Rectangle {
                    anchors.centerIn: parent
                    width: 26
                    height: 26
                    radius: 13
                    color: dayButton.isSelected ? Theme.accentColor
                                                : dayButton.hovered ? Theme.hoverWash : "transparent"
                    border.width: dayButton.isCursor ? 1.5 : 0
                    border.color: Theme.accentColor
                }
                contentItem: Text {
                    text: dayButton.model.day
                    textFormat: Text.PlainText
                    font.pixelSize: 12 * Theme.textScale
                    font.bold: dayButton.model.today
                    color: dayButton.isSelected ? "white" : dayButton.model.today ? Theme.accentColor : Theme.textColor
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
            }
        }
    }
}
