import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Shapes
import Quorvale

// The timer page: the mode, the cycle, a ring whose arc fills while the plant in its middle
// grows, the time left and the buttons that drive the one focus engine.
Item {
    id: page

    signal openShop

    GroveTimerController {
        id: timerState
    }
    GroveSessionEndController {
        id: sessionEnd
    }

    // Space presses the main button wherever the keys are, except on a control that shows its
    // ring: that one takes its own keys.
    Shortcut {
        sequence: "Space"
        enabled: page.visible && !giveUpDialog.visible && !(page.Window.activeFocusItem?.visualFocus ?? false)
        onActivated: timerState.primaryAction()
    }

    ScrollView {
        id: scroller
        anchors.fill: parent
        contentWidth: availableWidth

        ColumnLayout {
            id: column
            width: Math.min(620, scroller.availableWidth - 48)
            x: (scroller.availableWidth - width) / 2
            spacing: Theme.spacing6xl

            Item {
                implicitHeight: 2
            }
            SegmentedControl {
                id: modePicker
                objectName: "timerModePicker"
                visible: timerState.showsPicker
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: Math.max(320, implicitWidth)
                model: timerState.modeNames
                currentIndex: timerState.modeIndex
                onActivated: index => timerState.selectMode(index)
                Accessible.name: qsTr("Timer mode")
            }
            Rectangle {
                visible: !timerState.showsPicker
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: pill.implicitWidth + Theme.spacingXl * 2
                implicitHeight: pill.implicitHeight + Theme.spacingSm * 2
                radius: height / 2
                color: Theme.faintWash
                Accessible.role: Accessible.StaticText
                Accessible.name: timerState.statusText

                Row {
                    id: pill
                    anchors.centerIn: parent
                    spacing: Theme.spacingMd
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: Theme.frameDot
                        height: Theme.frameDot
                        radius: width / 2
                        color: timerState.modeColor
                    }
                    SecondaryText {
                        text: timerState.statusText
                        font.pixelSize: Theme.bodySize
                        font.weight: Font.Medium
                    }
                }
            }
            Row {
                id: cycleDots
                Layout.alignment: Qt.AlignHCenter
                spacing: Theme.spacingMd
                // The ring's description says the cycle.
                Accessible.ignored: true

                Repeater {
                    model: timerState.cycleEvery
                    Rectangle {
                        required property int index
                        width: Theme.frameDot
                        height: Theme.frameDot
                        radius: width / 2
                        color: index < timerState.cycleFilled ? Theme.accentColor : Theme.strongWash
                    }
                }
                HoverHandler {
                    id: dotsHover
                }
                PlainToolTip {
                    visible: dotsHover.hovered
                    text: timerState.cycleHelp
                }
            }
            GroveTimerRing {
                objectName: "timerRing"
                Layout.alignment: Qt.AlignHCenter
                timer: timerState
            }
            RowLayout {
                Layout.alignment: Qt.AlignHCenter
                spacing: Theme.spacing2xl

                CapsuleButton {
                    id: giveUpButton
                    objectName: "timerGiveUpButton"
                    visible: timerState.showsGiveUp
                    text: qsTr("Give Up")
                    tint: Theme.destructiveColor
                    topPadding: Theme.spacingMd
                    bottomPadding: Theme.spacingMd
                    helpText: qsTr("Give up this session. Your plant will wither")
                    onClicked: giveUpDialog.open()
                }
                CapsuleButton {
                    id: primary
                    objectName: "primaryButton"
                    prominent: true
                    tint: timerState.modeColor
                    Layout.minimumWidth: 120
                    topPadding: Theme.spacingMd
                    bottomPadding: Theme.spacingMd
                    font.pixelSize: Theme.calloutSize
                    text: timerState.primaryTitle
                    symbol: timerState.primarySymbol
                    helpText: timerState.primaryTitle
                    onClicked: {
                        timerState.primaryAction();
                        primaryNotice.text = timerState.primaryTitle;
                    }
                    onActiveFocusChanged: primaryNotice.text = ""

                    // The button keeps the keys as its name changes (Start, Pause, Resume), which
                    // a reader is not told: said here.
                    AccessibleNotice {
                        id: primaryNotice

                        objectName: "primaryNotice"
                    }
                }
                CapsuleButton {
                    objectName: "skipButton"
                    visible: timerState.showsSkip
                    text: qsTr("Skip")
                    symbol: "forward.end.fill"
                    topPadding: Theme.spacingMd
                    bottomPadding: Theme.spacingMd
                    helpText: qsTr("Skip this break")
                    onClicked: timerState.skip()
                }
            }
            GroveCompleteTaskCard {
                visible: sessionEnd.showsCard
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: Math.min(480, column.width)
                controller: sessionEnd
            }
            GroveLinkSection {
                Layout.alignment: Qt.AlignHCenter
            }
            GroveCustomizeRow {
                Layout.alignment: Qt.AlignHCenter
                onOpenShop: page.openShop()
            }
            Item {
                implicitHeight: 2
            }
        }
    }

    GrovePointsToast {
        anchors.horizontalCenter: parent.horizontalCenter
        y: sessionEnd.showsToast ? 10 : -height - 10
        opacity: sessionEnd.showsToast ? 1 : 0
        // Gone once faded, so that a reader coming into the section doesn't read the last
        // reward's points as a text of the page.
        visible: opacity > 0
        controller: sessionEnd

        Behavior on y {
            enabled: Theme.animationsEnabled
            SpringAnimation {
                spring: 4
                damping: 0.4
            }
        }
        Behavior on opacity {
            enabled: Theme.animationsEnabled
            NumberAnimation {
                duration: Theme.standardDuration
            }
        }
    }

    StyledDialog {
        id: giveUpDialog
        objectName: "giveUpDialog"
        width: 400
        title: qsTr("Give up this focus session?")
        onAccepted: timerState.giveUp()
        // Given up, the session's buttons go: the keys go on to the one that starts the next.
        onClosed: {
            if (!giveUpButton.visible)
                primary.forceActiveFocus(Qt.TabFocusReason);
        }

        footer: StyledDialogButtonBox {
            CapsuleButton {
                text: qsTr("Keep Focusing")
                DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
            }
            CapsuleButton {
                text: qsTr("Give Up")
                prominent: true
                tint: Theme.destructiveColor
                DialogButtonBox.buttonRole: DialogButtonBox.DestructiveRole
                onClicked: giveUpDialog.accept()
            }
        }

        Label {
            width: parent.width
            wrapMode: Text.WordWrap
            text: qsTr("Your plant will wither. Sessions longer than a minute still count toward your stats.")
            color: Theme.secondaryTextColor
        }
    }
}
