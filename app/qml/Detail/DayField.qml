import QtQuick
import QtQuick.Controls
import Quorvale

// A day shown as a short date; clicking it (or Return) opens a month calendar to pick another.
Button {
    id: field

    property date date: new Date()
    signal picked(date day)

    flat: true
    text: date.toLocaleDateString(Qt.locale(), Locale.ShortFormat)
    font.pixelSize: Theme.subheadlineSize
    onClicked: chooser.open()
    Keys.onReturnPressed: chooser.open()

    Popup {
        id: chooser

        y: field.height
        padding: Theme.spacingXl
        margins: Theme.spacingMd
        focus: true
        background: Rectangle {
            color: Theme.raisedColor
            radius: Theme.radiusLg
            border.color: Theme.separatorColor
        }
        contentItem: MonthCalendar {
            focus: true
            selectedDate: field.date
            onPicked: day => {
                chooser.close()
                field.picked(day)
            }
        }
    }

    FocusRing {}
}
