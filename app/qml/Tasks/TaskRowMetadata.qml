import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// The line under a task row's title, in its fixed order: start chip, due label, repeat, lock,
// subtask progress, notes and the tags.
RowLayout {
    id: line

    // A TaskRowFace.
    required property var face

    spacing: Theme.spacingMd

    Rectangle {
        visible: line.face.startLabel.length > 0
        implicitWidth: startRow.implicitWidth + Theme.spacingSm * 2
        implicitHeight: startRow.implicitHeight + Theme.spacing2xs * 2
        radius: height / 2
        color: Theme.startWash
        Accessible.role: Accessible.Paragraph
        Accessible.name: line.face.startHelp
        PlainToolTip {
            visible: startHover.hovered
            text: line.face.startHelp
        }

        HoverHandler {
            id: startHover
        }
        RowLayout {
            id: startRow

            anchors.centerIn: parent
            spacing: Theme.spacingXs

            SymbolIcon {
                name: "play.circle"
                size: Theme.tinySize
                font.weight: Font.DemiBold
                color: Theme.startColor
            }
            Text {
                text: line.face.startLabel
                textFormat: Text.PlainText
                font.pixelSize: Theme.captionSize
                font.weight: Font.Medium
                color: Theme.startColor
            }
        }
    }
    TaskDueLabel {
        face: line.face
        font.pixelSize: Theme.footnoteSize
    }
    HelpSymbol {
        visible: line.face.repeatHelp.length > 0
        name: "repeat"
        size: Theme.tinySize
        color: Theme.secondaryTextColor
        help: line.face.repeatHelp
    }
    HelpSymbol {
        visible: line.face.blockedHelp.length > 0
        name: "lock"
        size: Theme.tinySize
        color: Theme.warningColor
        help: line.face.blockedHelp
    }
    RowLayout {
        visible: line.face.progressText.length > 0
        spacing: Theme.spacingXs
        Accessible.role: Accessible.Paragraph
        Accessible.name: line.face.progressHelp
        PlainToolTip {
            visible: progressHover.hovered
            text: line.face.progressHelp
        }

        HoverHandler {
            id: progressHover
        }
        SymbolIcon {
            name: "checklist"
            size: Theme.tinySize
            color: Theme.secondaryTextColor
        }
        SecondaryText {
            text: line.face.progressText
        }
    }
    HelpSymbol {
        visible: line.face.hasNotes
        name: "text.alignleft"
        size: Theme.tinySize
        color: Theme.secondaryTextColor
        help: qsTr("Has notes")
    }
    TaskTagChips {
        face: line.face
    }
}
