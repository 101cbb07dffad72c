import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// The archived habits under the active list: a header that opens and closes the section, and
// the archived rows while it is open.
ColumnLayout {
    id: section

    // The habit list has the keys: its selected row shows them.
    property bool listHasKeys: false

    spacing: Theme.spacingXs
    visible: Habits.archivedHabits.count > 0

    AbstractButton {
        id: header

        objectName: "archivedHeader"
        // No Tab stop of its own, as the item delegate it replaces was none.
        focusPolicy: Qt.NoFocus
        Layout.fillWidth: true
        topPadding: Theme.spacing2xl
        bottomPadding: Theme.spacing2xs
        leftPadding: Theme.spacingLg
        rightPadding: Theme.spacingLg
        // A button that opens the archived list, not an item of the active one, which a reader
        // counts by its items: as an item delegate it stayed a list item whatever its role said.
        Accessible.role: Accessible.Button
        Accessible.name: Habits.archivedAccessibilityLabel
        background: null
        onClicked: Habits.archivedExpanded = !Habits.archivedExpanded
        contentItem: RowLayout {
            spacing: Theme.spacingSm

            SymbolIcon {
                name: "chevron.right"
                size: Theme.footnoteSize
                color: Theme.secondaryTextColor
                rotation: Habits.archivedExpanded ? 90 : 0

                Behavior on rotation {
                    enabled: Theme.animationsEnabled
                    NumberAnimation {
                        duration: Theme.quickDuration
                        easing.type: Easing.InOutQuad
                    }
                }
            }
            SecondaryText {
                text: qsTr("Archived")
                font.pixelSize: Theme.subheadlineSize
                font.weight: Font.DemiBold
            }
            SecondaryText {
                text: Habits.archivedHabits.count
                opacity: 0.7
            }
            Item {
                Layout.fillWidth: true
            }
        }
    }
    // The rows stand in a positioner: a layout would keep freed rows until its next pass.
    Column {
        id: archivedRows

        Layout.fillWidth: true
        visible: archivedRepeater.count > 0
        spacing: section.spacing
        Accessible.role: Accessible.List
        Accessible.name: qsTr("Archived habits")

        Repeater {
            id: archivedRepeater

            model: Habits.archivedExpanded ? Habits.archivedHabits : null

            HabitListRow {
                required property var object
                required property var figures

                width: archivedRows.width
                habit: object
                rowFigures: figures
                archivedRow: true
                listHasKeys: section.listHasKeys
            }
        }
    }
}
