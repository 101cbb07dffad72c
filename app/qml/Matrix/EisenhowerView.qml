import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// The matrix section: the open tasks in four quadrants by priority, I and II on top.
Rectangle {
    id: view

    objectName: "eisenhowerView"
    color: Theme.windowColor

    EisenhowerController {
        id: matrixController
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spacing3xl
            Layout.rightMargin: Theme.spacing3xl
            Layout.preferredHeight: 44
            spacing: Theme.spacingMd

            SymbolIcon {
                name: "square.grid.2x2"
                size: Theme.calloutSize
                font.weight: Font.Medium
                color: Theme.accentColor
            }
            TitleText {
                objectName: "matrixTitle"
                text: qsTr("Eisenhower Matrix")
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Item {
                Layout.fillWidth: true
            }
            SecondaryText {
                objectName: "matrixCount"
                Accessible.name: text
                text: matrixController.countText
                font.pixelSize: Theme.subheadlineSize
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: Theme.separatorColor
        }
        GridLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.margins: Theme.spacing2xl
            columns: 2
            rowSpacing: Theme.spacingXl
            columnSpacing: Theme.spacingXl

            Repeater {
                model: matrixController.quadrants

                MatrixQuadrantView {
                    required property var modelData

                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredWidth: 1
                    Layout.preferredHeight: 1
                    quadrant: modelData
                    matrix: matrixController
                }
            }
        }
    }
    AccessibleNotice {
        objectName: "matrixChangeNotice"
        text: matrixController.spokenChange
    }
}
