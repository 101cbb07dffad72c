import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// One line under a field: a red error, a green note or met rule with its tick, or a rule not met
// yet, plain.
RowLayout {
    id: line

    property string text
    property bool isError: false
    property bool isMet: true

    readonly property color tint: isError ? Theme.destructiveColor : isMet ? Theme.successColor : Theme.secondaryTextColor

    spacing: Theme.spacingXs
    opacity: visible ? 1 : 0

    Behavior on opacity {
        enabled: Theme.animationsEnabled

        NumberAnimation {
            duration: Theme.standardDuration
        }
    }

    SymbolIcon {
        objectName: "hintSymbol"
        // Its place kept, so the text stays put as the rule is met.
        opacity: line.isError || line.isMet ? 1 : 0
        Layout.alignment: Qt.AlignTop
        Layout.topMargin: 1
        name: line.isError ? "exclamationmark.circle.fill" : "checkmark.circle.fill"
        size: Theme.captionSize
        color: line.tint
    }
    Label {
        Layout.fillWidth: true
        text: line.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: Theme.footnoteSize
        color: line.tint
    }
}
