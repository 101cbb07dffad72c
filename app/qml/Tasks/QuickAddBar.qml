import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// The one-line field above the task list; it shows a removable chip for each recognised token.
Rectangle {
    id: quickAdd

    required property QuickAddBarController bar

    // Escape on an empty line: the field gives up the keyboard focus.
    signal escapedEmpty

    implicitHeight: column.implicitHeight + Theme.spacingLg * 2
    radius: Theme.radiusXl
    color: Theme.raisedColor
    border.width: field.activeFocus ? 1.5 : 1
    border.color: field.activeFocus ? Theme.withAlpha(Theme.accentColor, Theme.activeEdgeOpacity) : Theme.separatorColor

    // "New Task" focuses the field now, or when the bar next comes on screen.
    function takeQuickAddRequest() {
        if (visible && bar.takeFocusRequest())
            field.forceActiveFocus();
    }

    onVisibleChanged: takeQuickAddRequest()

    Connections {
        target: quickAdd.bar
        function onFocusRequested() {
            quickAdd.takeQuickAddRequest();
        }
    }

    ColumnLayout {
        id: column

        anchors.fill: parent
        anchors.margins: Theme.spacingLg
        anchors.leftMargin: Theme.spacingXl
        anchors.rightMargin: Theme.spacingXl
        spacing: Theme.spacingMd

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacingLg

            SymbolIcon {
                name: quickAdd.bar.justAdded ? "checkmark.circle.fill" : "plus.circle.fill"
                size: Theme.symbolXl
                color: quickAdd.bar.justAdded ? Theme.successColor : Theme.accentColor
            }
            TextField {
                id: field

                objectName: "quickAddField"
                Layout.fillWidth: true
                placeholderText: quickAdd.bar.placeholder
                Accessible.name: placeholderText
                font.pixelSize: Theme.calloutSize
                background: null
                padding: 0
                text: quickAdd.bar.text
                onTextEdited: quickAdd.bar.text = text
                onAccepted: quickAdd.bar.submit()
                // The keys go straight to where the bar's owner sends them: let go first, they
                // passed through the unnamed bar, which a reader said as an empty line.
                Keys.onEscapePressed: {
                    if (!quickAdd.bar.handleEscape()) {
                        quickAdd.escapedEmpty();
                        if (activeFocus)
                            focus = false;
                    }
                }
            }
            ToolButton {
                id: clearButton

                FocusRing {}
                visible: quickAdd.bar.text.length > 0
                implicitWidth: Theme.frameSmallButton
                implicitHeight: Theme.frameSmallButton
                PlainToolTip {
                    visible: clearButton.hovered
                    text: qsTr("Clear (Esc)")
                }
                contentItem: SymbolIcon {
                    name: "xmark.circle.fill"
                    size: Theme.symbolMd
                    color: Theme.secondaryTextColor
                }
                onClicked: {
                    quickAdd.bar.clear();
                    field.forceActiveFocus();
                }
            }
        }
        Flow {
            objectName: "quickAddChips"
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spacing2xs
            visible: quickAdd.bar.showChips
            spacing: Theme.spacingSm

            Repeater {
                model: quickAdd.bar.chips

                QuickAddChip {
                    required property var modelData

                    chipId: modelData.id
                    icon: modelData.icon
                    label: modelData.label
                    tint: modelData.color
                    onRemoved: quickAdd.bar.removeChip(chipId)
                }
            }
        }
    }
    // Said as a task is added, while the field keeps the keys.
    AccessibleNotice {
        objectName: "quickAddNotice"
        text: quickAdd.bar.spokenConfirmation
    }
}
