import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// One calendar of an account: its colour, name, whether it shows on the calendar, and how it
// syncs; below, when its last sync left files out, how many, and on request their names.
ColumnLayout {
    id: row

    required property var modelData
    required property IntegrationsController controller

    spacing: Theme.spacing2xs

    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.spacingLg
        implicitHeight: 34

        Rectangle {
            implicitWidth: Theme.frameSwatch
            implicitHeight: Theme.frameSwatch
            radius: width / 2
            color: row.modelData.color
            PlainToolTip {
                visible: swatchHover.hovered
                text: qsTr("Change color for %1").arg(row.modelData.name)
            }
            HoverHandler {
                id: swatchHover
            }
            MouseArea {
                anchors.fill: parent
                onClicked: colorMenu.popup()
            }
            StyledMenu {
                id: colorMenu
                Instantiator {
                    model: Sidebar.palette
                    delegate: StyledMenuItem {
                        required property string modelData
                        text: "#" + modelData
                        onTriggered: row.controller.setCalendarColor(row.modelData.object, modelData)
                    }
                    onObjectAdded: (index, object) => colorMenu.insertItem(index, object)
                    onObjectRemoved: (index, object) => colorMenu.removeItem(object)
                }
            }
        }
        Label {
            Layout.fillWidth: true
            text: row.modelData.name
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: Theme.subheadlineSize
            color: row.modelData.isVisible ? Theme.textColor : Theme.secondaryTextColor
        }
        StyledComboBox {
            objectName: "calendarSyncModeBox"
            implicitWidth: 110
            font.pixelSize: Theme.footnoteSize
            model: row.modelData.syncModeChoices
            textRole: "label"
            currentIndex: row.modelData.syncModeIndex
            helpText: qsTr("How this calendar syncs with Quorvale")
            onActivated: index => row.controller.setCalendarSyncMode(row.modelData.object, index)
        }
        StyledCheckBox {
            objectName: "calendarVisibleCheck"
            checked: row.modelData.isVisible
            helpText: row.modelData.visibleHelp
            onToggled: row.controller.setCalendarVisible(row.modelData.object, checked)
        }
    }

    AbstractButton {
        id: problemButton
        objectName: "calendarProblemButton"
        visible: row.modelData.problemText.length > 0
        Layout.leftMargin: Theme.spacing5xl
        focusPolicy: Qt.StrongFocus
        hoverEnabled: true
        Accessible.name: row.modelData.problemText
        Accessible.description: row.modelData.problemToolTip
        PlainToolTip {
            visible: problemButton.hovered
            text: row.modelData.problemToolTip
        }
        onClicked: row.controller.toggleProblemFiles(row.modelData.object)
        contentItem: RowLayout {
            spacing: Theme.spacingXs
            SymbolIcon { name: "exclamationmark.triangle.fill"; size: Theme.captionSize; color: Theme.problemColor }
            Label {
                id: problemLabel

                text: row.modelData.problemText
                textFormat: Text.PlainText
                font.pixelSize: Theme.footnoteSize
                color: Theme.problemColor
            }
            SymbolIcon {
                name: "chevron.right"
                visible: row.modelData.problemFiles.length > 0
                size: Theme.tinySize
                color: Theme.secondaryTextColor
                rotation: row.modelData.showsProblemFiles ? 90 : 0
            }
        }
        FocusRing {}
    }

    Repeater {
        model: row.modelData.showsProblemFiles ? row.modelData.problemFiles : []
        delegate: Label {
            id: problemFile
            required property var modelData
            objectName: "calendarProblemFile"
            Layout.fillWidth: true
            // Under the line that counts them, past its warning sign.
            Layout.leftMargin: problemButton.Layout.leftMargin + problemButton.leftPadding + problemLabel.x
            text: modelData.name
            textFormat: Text.PlainText
            elide: Text.ElideMiddle
            font.pixelSize: Theme.footnoteSize
            color: Theme.secondaryTextColor
            PlainToolTip {
                visible: fileHover.hovered
                text: problemFile.modelData.error
            }
            HoverHandler { id: fileHover }
        }
    }
}
