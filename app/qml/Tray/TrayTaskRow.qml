import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// One task of the tray panel's tasks tab: its completion toggle, title and due time, all
// coloured by C++. A click beside the toggle opens the task in the main window.
// A list item to a screen reader: its role comes from the delegate type itself.
ItemDelegate {
    id: row

    property QtObject task
    // The task's title as far as a row shows it.
    property string title
    property string toggleSymbol
    property color toggleColor
    property color titleColor
    property string timeText
    property color timeColor
    property string toggleName
    property string spokenDescription
    // The current row of a list that has the keyboard focus.
    property bool current

    signal toggleRequested
    signal openRequested

    objectName: "trayTaskRow"
    focusPolicy: Qt.NoFocus
    leftPadding: Theme.spacingSm
    rightPadding: Theme.spacingSm
    topPadding: Theme.spacingXs
    bottomPadding: Theme.spacingXs
    hoverEnabled: true
    Accessible.name: task ? task.title : ""
    Accessible.description: spokenDescription
    Accessible.selectable: true
    Accessible.selected: current
    Accessible.focusable: true
    Accessible.focused: current
    AccessibleFocus.current: current
    onClicked: openRequested()

    background: TrayHoverBackground {
        radius: Theme.radiusMd
        hovered: row.hovered
    }
    contentItem: RowLayout {
        spacing: Theme.spacingMd

        AbstractButton {
            id: toggle

            objectName: "trayTaskToggle"
            implicitWidth: Theme.frameRowButton
            implicitHeight: Theme.frameRowButton
            focusPolicy: Qt.NoFocus
            // Checkable, so that a screen reader reads it as a check box with its state; the
            // toggle it asks for decides the state.
            readonly property bool done: row.task !== null && row.task.isCompleted

            checkable: true
            checked: done
            onToggled: checked = Qt.binding(() => toggle.done)
            Accessible.name: row.toggleName
            onClicked: row.toggleRequested()

            contentItem: SymbolIcon {
                name: row.toggleSymbol
                size: Theme.symbolLg
                color: row.toggleColor
            }
        }
        Text {
            Layout.fillWidth: true
            text: row.title
            textFormat: Text.PlainText
            font.pixelSize: Theme.bodySize
            font.strikeout: row.task !== null && row.task.isCompleted
            color: row.titleColor
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Text {
            Layout.leftMargin: Theme.spacingSm
            visible: row.timeText.length > 0
            text: row.timeText
            textFormat: Text.PlainText
            font.pixelSize: Theme.footnoteSize
            font.weight: Font.Medium
            color: row.timeColor
        }
    }
    FocusRing {
        shown: row.current
    }
    PlainToolTip {
        visible: row.hovered && !toggle.hovered
        text: qsTr("Open in Quorvale")
    }
}
