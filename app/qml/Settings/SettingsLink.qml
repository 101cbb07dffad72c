import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// A link-style button of the settings sheet: its text and symbol in the accent colour.
AbstractButton {
    id: link

    property string symbol
    property string helpText
    property int fontSize: Theme.subheadlineSize

    implicitWidth: row.implicitWidth + leftPadding + rightPadding
    implicitHeight: row.implicitHeight + topPadding + bottomPadding
    padding: Theme.spacing2xs
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Link
    Accessible.name: text
    Accessible.description: helpText
    PlainToolTip {
        visible: link.hovered && link.helpText.length > 0
        text: link.helpText
    }

    contentItem: RowLayout {
        id: row

        spacing: Theme.spacingXs

        SymbolIcon {
            visible: link.symbol.length > 0
            name: link.symbol
            size: link.fontSize
            color: Theme.accentColor
        }
        Label {
            text: link.text
            textFormat: Text.PlainText
            font.pixelSize: link.fontSize
            font.underline: link.hovered
            color: Theme.accentColor
        }
    }
    background: null
    FocusRing {}
}
