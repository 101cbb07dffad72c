import QtQuick
import QtQuick.Controls

// The tooltip of every view, in place of the attached ToolTip: its text is shown as it stands.
// Names, titles and messages from outside may hold markup, which must neither render nor load
// an image from another host.
ToolTip {
    id: control

    contentItem: Text {
        text: control.text
        textFormat: Text.PlainText
        font: control.font
        wrapMode: Text.Wrap
        color: control.palette.toolTipText
    }
}
