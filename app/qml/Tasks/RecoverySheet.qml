import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// "Recover the day": every open task due by today, each settled with one decision.
StyledDialog {
    id: sheet

    AccessibleSheet.name: qsTr("Today didn’t go to plan.")

    readonly property RecoveryController recovery: Tasks.recovery

    objectName: "recoverySheet"
    width: 540
    keyButton: doneButton
    onAboutToShow: recovery.start()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        TitleText {
            text: qsTr("Today didn’t go to plan.")
            font.pixelSize: Theme.title2Size
        }
        SecondaryText {
            Layout.fillWidth: true
            Layout.topMargin: Theme.spacingXs
            Layout.bottomMargin: Theme.spacing2xl
            wrapMode: Text.Wrap
            text: qsTr("Move what you can, hand over what someone else can take, and drop what no longer matters.")
            font.pixelSize: Theme.subheadlineSize
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.minimumHeight: 160
            visible: sheet.recovery.count === 0
            spacing: Theme.spacingMd

            Item {
                Layout.fillHeight: true
            }
            SymbolIcon {
                Layout.fillWidth: true
                name: "leaf"
                size: Theme.displaySize
                color: Theme.secondaryTextColor
                opacity: 0.6
            }
            SecondaryText {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: qsTr("You’re all caught up. Nothing needs a new plan.")
                font.pixelSize: Theme.bodySize
            }
            Item {
                Layout.fillHeight: true
            }
        }
        PlainListView {
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(320, Math.max(200, contentHeight))
            visible: sheet.recovery.count > 0
            clip: true
            spacing: Theme.spacing2xs
            model: sheet.recovery
            ScrollBar.vertical: ScrollBar {}

            delegate: RowLayout {
                id: reviewRow

                required property int index
                required property string title
                required property string detail
                required property string outcome

                width: ListView.view.width
                height: 46
                spacing: Theme.spacingLg

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 1

                    Label {
                        Layout.fillWidth: true
                        text: reviewRow.title
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.pixelSize: Theme.bodySize
                        font.weight: Font.Medium
                        color: reviewRow.outcome.length > 0 ? Theme.secondaryTextColor : Theme.textColor
                    }
                    SecondaryText {
                        Layout.fillWidth: true
                        text: reviewRow.detail
                        elide: Text.ElideRight
                    }
                }
                Label {
                    visible: reviewRow.outcome.length > 0
                    text: qsTr("✓ %1").arg(reviewRow.outcome)
                    textFormat: Text.PlainText
                    font.pixelSize: Theme.footnoteSize
                    font.weight: Font.Medium
                    color: Theme.accentColor
                }
                ToolButton {
                    FocusRing {}
                    id: menuButton

                    visible: reviewRow.outcome.length === 0
                    PlainToolTip {
                        visible: menuButton.hovered
                        text: qsTr("Choose what happens to this task")
                    }
                    contentItem: SymbolIcon {
                        name: "ellipsis.circle"
                        size: Theme.symbolMd
                        color: Theme.secondaryTextColor
                    }
                    onClicked: {
                        decisions.entries = sheet.recovery.choices(reviewRow.index);
                        decisions.row = reviewRow.index;
                        decisions.popup(menuButton, 0, menuButton.height);
                    }
                }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.topMargin: Theme.spacingLg
            Layout.bottomMargin: Theme.spacingLg
            implicitHeight: 1
            color: Theme.separatorColor
        }
        RowLayout {
            Layout.fillWidth: true

            SecondaryText {
                visible: sheet.recovery.count > 0
                text: sheet.recovery.progressLine
                font.pixelSize: Theme.subheadlineSize
            }
            Item {
                Layout.fillWidth: true
            }
            CapsuleButton {
                id: doneButton

                objectName: "recoveryDoneButton"
                text: qsTr("Done")
                prominent: true
                onClicked: sheet.close()
            }
        }
    }

    StyledMenu {
        id: decisions

        property var entries: []
        property int row: -1

        Repeater {
            model: decisions.entries

            StyledMenuItem {
                required property int index
                required property var modelData

                text: modelData.label
                onTriggered: sheet.recovery.decide(decisions.row, index)
            }
        }
    }
}
