import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// The one-line field at the foot of a quadrant: Return adds the typed task there and empties the
// field, which keeps the keys for the next line.
Rectangle {
    id: row

    required property EisenhowerController matrix
    required property int position
    // What a screen reader calls the field, with its quadrant.
    required property string name
    property color accent
    readonly property string hint: qsTr("Add a task to this quadrant. Try “pay rent tomorrow 5pm”.")

    function takeKeys() {
        field.forceActiveFocus(Qt.OtherFocusReason);
    }

    objectName: "matrixAddField"
    implicitHeight: content.implicitHeight + Theme.spacingMd * 2
    // A click anywhere on the row goes to its field.
    Accessible.role: Accessible.Grouping
    Accessible.name: name
    color: field.activeFocus ? Theme.withAlpha(accent, Theme.hoverOpacity) : "transparent"

    HoverHandler {
        id: hover
    }
    FocusRing {
        shown: field.activeFocus
        spacing: -Theme.spacing2xs
        targetRadius: 2
    }
    PlainToolTip {
        visible: hover.hovered && !field.activeFocus
        text: row.hint
    }
    TapHandler {
        onTapped: field.forceActiveFocus()
    }

    RowLayout {
        id: content

        anchors.fill: parent
        anchors.leftMargin: Theme.spacingXl
        anchors.rightMargin: Theme.spacingXl
        spacing: Theme.spacingMd

        SymbolIcon {
            name: "plus"
            size: Theme.footnoteSize
            font.weight: Font.DemiBold
            color: field.activeFocus ? row.accent : Theme.tertiaryTextColor
        }
        TextField {
            id: field

            objectName: "matrixAddInput"
            Layout.fillWidth: true
            placeholderText: qsTr("Add task")
            Accessible.name: row.name
            Accessible.description: row.hint
            placeholderTextColor: Theme.secondaryTextColor
            font.pixelSize: Theme.subheadlineSize
            color: Theme.textColor
            selectionColor: Theme.accentColor
            selectedTextColor: Theme.onAccentColor
            padding: 0
            background: Item {}
            // A blank line stays as typed.
            onAccepted: if (row.matrix.add(row.position, text)) clear()
        }
    }
}
