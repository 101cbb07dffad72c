import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// The garden: a plant for every focus session finished or given up, on the chosen scene,
// narrowed by period, subject, project and species.
ColumnLayout {
    id: garden

    spacing: 0

    signal openShop

    GroveGardenController {
        id: gardenState
    }

    RowLayout {
        Layout.fillWidth: true
        Layout.leftMargin: Theme.spacing6xl
        Layout.rightMargin: Theme.spacing6xl
        Layout.topMargin: Theme.spacingXl
        Layout.bottomMargin: Theme.spacingXl
        spacing: Theme.spacingLg

        SegmentedControl {
            Layout.preferredWidth: Math.max(264, implicitWidth)
            model: gardenState.rangeChoices
            textRole: "label"
            currentIndex: gardenState.range
            onActivated: index => gardenState.range = index
            Accessible.name: qsTr("Range")
            PlainToolTip {
                visible: rangeHover.hovered
                text: qsTr("Show plants grown in this period")
            }

            HoverHandler {
                id: rangeHover
            }
        }
        GroveFilterMenu {
            symbol: "text.book.closed"
            placeholder: qsTr("All subjects")
            allLabel: qsTr("Subject")
            helpText: qsTr("Filter by subject")
            accessibleName: gardenState.filterAccessibleName(allLabel, selection)
            selection: gardenState.subjectFilter
            choices: gardenState.subjectChoices
            onChosen: value => gardenState.subjectFilter = value
        }
        GroveFilterMenu {
            symbol: "folder"
            placeholder: qsTr("All projects")
            allLabel: qsTr("Project")
            helpText: qsTr("Filter by project")
            accessibleName: gardenState.filterAccessibleName(allLabel, selection)
            selection: gardenState.projectFilter
            choices: gardenState.projectChoices
            onChosen: value => gardenState.projectFilter = value
        }
        GroveFilterMenu {
            symbol: "leaf"
            placeholder: qsTr("All species")
            allLabel: qsTr("Species")
            helpText: qsTr("Filter by plant species")
            accessibleName: gardenState.filterAccessibleName(allLabel, active ? selectionText : "")
            selection: gardenState.speciesFilter
            selectionText: gardenState.speciesChipText
            choices: gardenState.speciesChoices
            onChosen: value => gardenState.speciesFilter = value
        }
        Item {
            Layout.fillWidth: true
            Layout.minimumWidth: 8
        }
        CapsuleButton {
            text: qsTr("Shop")
            helpText: qsTr("Spend points on new plants and scenes")
            onClicked: garden.openShop()
        }
    }

    Rectangle {
        id: canvas
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.leftMargin: Theme.spacing6xl
        Layout.rightMargin: Theme.spacing6xl
        Layout.bottomMargin: Theme.spacing6xl
        radius: Theme.radius3xl
        clip: true
        border.color: Theme.borderColor
        Accessible.role: Accessible.Grouping
        Accessible.name: gardenState.accessibleName
        gradient: Gradient {
            GradientStop {
                position: 0
                color: gardenState.skyTop
            }
            GradientStop {
                position: 1
                color: gardenState.skyBottom
            }
        }

        GroveHills {
            anchors.fill: parent
            ground: gardenState.ground
            dark: gardenState.sceneIsDark
        }
        GridView {
            id: grid
            objectName: "gardenGrid"
            anchors.fill: parent
            anchors.leftMargin: Theme.spacing5xl
            anchors.rightMargin: Theme.spacing5xl
            topMargin: 56
            bottomMargin: cellHeight
            visible: !gardenState.isEmpty
            clip: true
            model: gardenState.plants
            cellWidth: Math.max(76, width / Math.max(1, Math.floor(width / 76)))
            cellHeight: 78
            ScrollBar.vertical: ScrollBar {
                policy: ScrollBar.AsNeeded
            }
            delegate: GrovePlantCell {
                width: grid.cellWidth
                height: grid.cellHeight
            }
        }
        ColumnLayout {
            visible: gardenState.isEmpty
            anchors.centerIn: parent
            spacing: Theme.spacingLg

            PlantArtView {
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: 56
                Layout.preferredHeight: 56
                speciesID: "sprout"
                stage: 1
            }
            Label {
                Layout.alignment: Qt.AlignHCenter
                text: gardenState.emptyTitle
                font.pixelSize: Theme.headlineSize
                font.weight: Font.DemiBold
                color: gardenState.sceneIsDark ? Theme.onAccentColor : Theme.sceneInkColor
            }
            Label {
                Layout.alignment: Qt.AlignHCenter
                text: gardenState.emptyLine
                font.pixelSize: Theme.subheadlineSize
                opacity: 0.85
                color: gardenState.sceneIsDark ? Theme.onAccentColor : Theme.sceneInkColor
            }
        }
        Rectangle {
            x: 10
            y: 10
            implicitWidth: summary.implicitWidth + Theme.spacingLg * 2
            implicitHeight: summary.implicitHeight + Theme.spacingLg
            radius: height / 2
            color: Theme.withAlpha(Theme.raisedColor, Theme.nearlyOpaqueOpacity)
            Accessible.role: Accessible.StaticText
            Accessible.name: gardenState.summaryAccessibleName

            Row {
                id: summary
                anchors.centerIn: parent
                spacing: Theme.spacingSm
                SymbolIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "leaf.fill"
                    size: Theme.captionSize
                    color: Theme.successColor
                }
                Label {
                    text: gardenState.summaryText
                    font.pixelSize: Theme.footnoteSize
                    font.weight: Font.Medium
                }
            }
        }
    }
}
