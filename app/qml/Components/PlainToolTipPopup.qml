import QtQuick
import QtQuick.Controls
import Quorvale

// What a PlainToolTip shows, made the first time it shows, which also shows and hides it. Its
// text is drawn as it stands.
ToolTip {
    id: control

    required property PlainToolTip tip

    text: tip.text
    delay: tip.delay

    contentItem: Text {
        text: control.text
        textFormat: Text.PlainText
        font: control.font
        wrapMode: Text.Wrap
        color: control.palette.toolTipText
    }
}
