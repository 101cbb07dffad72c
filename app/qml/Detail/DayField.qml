import QtQuick
import QtQuick.Controls
import Quorvale

// A day shown as its controller writes it (the text); clicking it (or Return) opens a month
// calendar to pick another.
Button {
    id: field

    required property date date
    signal picked(date day)

    flat: true
    font.pixelSize: Theme.subheadlineSize
    onClicked: chooser.open()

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
