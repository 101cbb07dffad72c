import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// One line under a field: a red error, or a green note or hint.
RowLayout {
    id: line

    property string text
    property bool isError: false

    readonly property color tint: isError ? Theme.destructiveColor : Theme.successColor

    spacing: Theme.spacingXs
    opacity: visible ? 1 : 0

    Behavior on opacity {
        enabled: Theme.animationsEnabled

        NumberAnimation {
            duration: Theme.standardDuration
        }
    }

    SymbolIcon {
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
