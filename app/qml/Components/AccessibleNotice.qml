import QtQuick

// A line a screen reader says as it appears, while the keys stay where they are: a notification
// to the reader, shown while it has text. A new name or description of the control with the keys
// would not be said on this Qt, whose bridge hands the reader the control in place of the text.
Item {
    property string text

    width: 1
    height: 1
    visible: text.length > 0
    Accessible.role: Accessible.Notification
    Accessible.name: text
}
