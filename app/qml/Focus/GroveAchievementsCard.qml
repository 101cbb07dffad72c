import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// Every achievement of the grove as a tile, unlocked ones with their date, locked ones with the
// hint of what earns them.
GroveCard {
    id: card

    required property GroveAchievementsController awards

    padding: Theme.spacing4xl

    ColumnLayout {
        width: parent.width
        spacing: Theme.spacing2xl

        RowLayout {
            Layout.fillWidth: true
            Label {
                text: qsTr("Achievements")
                font.pixelSize: Theme.calloutSize
                font.weight: Font.DemiBold
            }
            Item {
                Layout.fillWidth: true
            }
            SecondaryText {
                objectName: "achievementCount"
                text: card.awards.countText
                font.weight: Font.Medium
            }
        }
        // The cells stand in a positioner: a layout would keep freed cells until its next pass.
        Grid {
            id: cells

            // A cell takes the height of the tallest one in its row, so the row lines up.
            function rowHeight(index) {
                const first = index - index % columns;
                let tallest = 0;
                for (let i = first; i < Math.min(first + columns, cellRepeater.count); ++i) {
                    const cell = cellRepeater.itemAt(i);
                    if (cell)
                        tallest = Math.max(tallest, cell.implicitHeight);
                }
                return tallest;
            }

            Layout.fillWidth: true
            columns: card.awards.columnCount(card.availableWidth)
            columnSpacing: Theme.spacingLg
            rowSpacing: Theme.spacingLg

            Repeater {
                id: cellRepeater

                model: card.awards.achievements
                GroveAchievementCell {
                    required property var modelData
                    required property int index
                    width: (cells.width - cells.columnSpacing * (cells.columns - 1)) / cells.columns
                    height: cells.rowHeight(index)
                    name: modelData.name
                    icon: modelData.icon
                    unlocked: modelData.unlocked
                    detail: modelData.detail
                    accessibleName: modelData.accessibleName
                }
            }
        }
    }
}
