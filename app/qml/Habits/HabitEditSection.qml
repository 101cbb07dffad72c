import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// One titled section of the habit editor; some sit on a card.
ColumnLayout {
    id: section

    property string title
    property bool onCard: false
    default property alias content: body.data

    spacing: Theme.spacingLg

    CaptionText {
        text: section.title
        font.capitalization: Font.AllUppercase
        font.weight: Font.DemiBold
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: body.implicitHeight + (section.onCard ? 28 : 0)
        radius: Theme.radius2xl
        color: section.onCard ? Theme.raisedColor : "transparent"

        ColumnLayout {
            id: body

            anchors.fill: parent
            anchors.margins: section.onCard ? Theme.spacing2xl : 0
            spacing: Theme.spacingXl
        }
    }
}
