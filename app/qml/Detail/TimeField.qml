import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// A time of day as hours and minutes, each a spin box that the arrow keys and typing change.
RowLayout {
    id: field

    property int hour
    property int minute
    // What the time is for, which the screen reader says with each box.
    property string label
    signal picked(int hour, int minute)

    spacing: Theme.spacingXs

    TimeFieldController {
        id: texts
        label: field.label
    }
    StyledSpinBox {
        objectName: "hourBox"
        Accessible.name: texts.hoursName
        from: 0
        to: 23
        value: field.hour
        editable: true
        wrap: true
        textFromValue: value => String(value).padStart(2, "0")
        onValueModified: field.picked(value, field.minute)
        Layout.preferredWidth: 70
    }
    Text {
        text: ":"
        color: Theme.textColor
    }
    StyledSpinBox {
        objectName: "minuteBox"
        Accessible.name: texts.minutesName
        from: 0
        to: 59
        value: field.minute
        editable: true
        wrap: true
        textFromValue: value => String(value).padStart(2, "0")
        onValueModified: field.picked(field.hour, value)
        Layout.preferredWidth: 70
    }
}
