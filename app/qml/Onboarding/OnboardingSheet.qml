import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// The first-run sheet: welcome, use cases, summary. It can't be dismissed; its last button hands
// the picked use cases to FirstRun, which ends the sheet by marking onboarding as done.
StyledDialog {
    id: sheet

    // The theme's unless set.
    property color accent: Theme.accentColor
    property bool reduceMotion: !Theme.animationsEnabled

    readonly property color secondaryText: Theme.secondaryTextColor

    width: 640
    // Never taller than the window, whose content then scrolls.
    height: Math.min(560, Overlay.overlay.height - 32)
    closePolicy: Popup.NoAutoClose
    padding: 0
    keyButton: primaryButton
    Component.onCompleted: open()

    // Each step takes the keys on its first control, or on the primary button where it has none.
    function giveKeysToStep() {
        if (opened && !Commands.giveKeysToFirstControlIn(stepLoader.item))
            primaryButton.forceActiveFocus(Qt.TabFocusReason);
    }

    AccessibleSheet.name: qsTr("Welcome to Quorvale")

    OnboardingController {
        id: flow
        // Closed before FirstRun ends it, so nothing in it shows again as it is torn down.
        onFinished: selection => {
            sheet.close();
            FirstRun.finish(selection);
        }
    }

    background: Rectangle {
        color: Theme.raisedColor
        border.color: Theme.separatorColor
        radius: Theme.radius2xl
        OnboardingGradientBackdrop {
            anchors.fill: parent
            radius: parent.radius
            accent: sheet.accent
            prominent: flow.step === 0
            reduceMotion: sheet.reduceMotion
        }
    }

    contentItem: ColumnLayout {
        spacing: Theme.spacing3xl

        Item {
            id: stepArea
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.leftMargin: Theme.spacing8xl
            Layout.rightMargin: Theme.spacing8xl
            Layout.topMargin: Theme.spacing7xl
            clip: true
            // No node of its own: a reader reads the step's texts with the dialog the keys enter,
            // and the dots say which step it is.

            // A later step is said as it appears, while the keys go to its first control; gone as
            // the sheet closes, so that its teardown shows no notification again.
            AccessibleNotice {
                objectName: "onboardingStepNotice"
                text: sheet.opened ? flow.spokenStep : ""
            }

            Loader {
                id: stepLoader
                width: stepArea.width
                height: stepArea.height
                sourceComponent: [welcomeStep, useCaseStep, summaryStep][flow.step]
                onLoaded: {
                    sheet.giveKeysToStep();
                    if (sheet.reduceMotion)
                        return;
                    slideIn.from = flow.goingForward ? stepArea.width : -stepArea.width;
                    slideIn.restart();
                }
                ParallelAnimation {
                    id: slideIn
                    property real from: 0
                    NumberAnimation { target: stepLoader; property: "x"; from: slideIn.from; to: 0; duration: Theme.relaxedDuration; easing.type: Easing.OutCubic }
                    NumberAnimation { target: stepLoader; property: "opacity"; from: 0; to: 1; duration: Theme.relaxedDuration }
                }
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spacing8xl
            Layout.rightMargin: Theme.spacing8xl
            Layout.bottomMargin: Theme.spacing5xl
            implicitHeight: Math.max(backButton.implicitHeight, primaryButton.implicitHeight)

            OnboardingStepDots {
                anchors.centerIn: parent
                count: flow.stepCount
                current: flow.step
                accent: sheet.accent
                inactiveColor: sheet.secondaryText
                label: flow.stepLabel
                reduceMotion: sheet.reduceMotion
            }

            CapsuleButton {
                id: backButton
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                visible: flow.canGoBack
                text: qsTr("Back")
                tint: sheet.secondaryText
                font.pixelSize: Theme.calloutSize
                font.weight: Font.Medium
                helpText: qsTr("Go back")
                Accessible.name: qsTr("Go back")
                onClicked: flow.back()
            }
            Shortcut {
                sequence: "Escape"
                enabled: sheet.opened && flow.canGoBack
                onActivated: flow.back()
            }

            AbstractButton {
                id: primaryButton
                objectName: "onboardingPrimaryButton"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                enabled: flow.canAdvance
                hoverEnabled: true
                leftPadding: Theme.spacing5xl
                rightPadding: Theme.spacing5xl
                topPadding: Theme.spacingMd
                bottomPadding: Theme.spacingMd
                scale: hovered && enabled ? 1.03 : 1
                Behavior on scale { enabled: !sheet.reduceMotion; SpringAnimation { spring: 4; damping: 0.7 } }
                Accessible.name: flow.primaryTitle
                // Qt 6.4 tells a reader no disabled state: while the button can't act it is no
                // stop for the keys or the reader's focus, and says why.
                Accessible.description: flow.primaryHelp
                focusPolicy: enabled ? Qt.StrongFocus : Qt.NoFocus
                Accessible.focusable: enabled
                PlainToolTip {
                    visible: primaryButton.hovered
                    text: flow.primaryHelp
                }
                contentItem: Text {
                    text: flow.primaryTitle
                    color: Theme.onAccentColor
                    font.pixelSize: Theme.calloutSize
                    font.weight: Font.DemiBold
                }
                background: Rectangle {
                    radius: height / 2
                    color: primaryButton.enabled ? sheet.accent : Theme.withAlpha(sheet.secondaryText, Theme.mutedOpacity)
                }
                onClicked: flow.primaryAction()
                FocusRing {}
            }
            Shortcut {
                sequences: ["Return", "Enter"]
                enabled: sheet.opened
                onActivated: flow.primaryAction()
            }
        }
    }

    Component {
        id: welcomeStep
        ColumnLayout {
            spacing: Theme.spacing5xl
            Item { Layout.fillHeight: true }
            Image {
                Layout.alignment: Qt.AlignHCenter
                source: "qrc:/qt/qml/Quorvale/desktop/com.dorvinhalt.quorvale.svg"
                sourceSize: Qt.size(96, 96)
                Accessible.ignored: true
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.spacingLg
                BodyText {
                    id: welcomeTitle
                    objectName: "welcomeTitle"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: flow.stepTitle
                    font.pixelSize: Theme.heroSize
                    font.bold: true
                }
                Label {
                    id: welcomeLine
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredWidth: Math.min(430, parent.width)
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    color: sheet.secondaryText
                    text: qsTr("Your tasks, calendar, habits and focus timer, all in one place.")
                    font.pixelSize: Theme.headlineSize
                }
            }
            Item { Layout.fillHeight: true }
        }
    }

    Component {
        id: useCaseStep
        ColumnLayout {
            spacing: Theme.spacing3xl
            ColumnLayout {
                spacing: Theme.spacingXs
                Layout.fillWidth: true
                TitleText {
                    text: flow.stepTitle
                    font.pixelSize: Theme.pageTitleSize
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                Label {
                    Layout.fillWidth: true
                    wrapMode: Text.WordWrap
                    color: sheet.secondaryText
                    text: flow.useCaseIntro
                    font.pixelSize: Theme.bodySize
                }
            }
            ColumnLayout {
                spacing: Theme.spacingMd
                Layout.fillWidth: true
                // The step clips its sliding content: room for the focused card's ring.
                Layout.leftMargin: Theme.spacingXs
                Layout.rightMargin: Theme.spacingXs
                // By count, so a pick updates the cards in place instead of making new ones: the
                // card that was picked by keyboard keeps the focus.
                Repeater {
                    id: useCaseCards

                    model: flow.useCases.length
                    OnboardingUseCaseCard {
                        required property int index
                        objectName: "useCaseCard"
                        Layout.fillWidth: true
                        // The arrows walk the cards as Tab does.
                        Keys.onUpPressed: if (index > 0) useCaseCards.itemAt(index - 1).forceActiveFocus(Qt.TabFocusReason)
                        Keys.onDownPressed: {
                            if (index < useCaseCards.count - 1)
                                useCaseCards.itemAt(index + 1).forceActiveFocus(Qt.TabFocusReason);
                        }
                        useCase: flow.useCases[index]
                        primary: useCase.value === flow.primaryUseCase
                        accent: sheet.accent
                        secondaryText: sheet.secondaryText
                        reduceMotion: sheet.reduceMotion
                        onToggled: flow.toggle(useCase.value)
                    }
                }
            }
            Item { Layout.fillHeight: true }
        }
    }

    Component {
        id: summaryStep
        ColumnLayout {
            spacing: Theme.spacing4xl
            ColumnLayout {
                spacing: Theme.spacingMd
                Rectangle {
                    implicitWidth: Theme.largeSymbolSize
                    implicitHeight: implicitWidth
                    radius: width / 2
                    color: sheet.accent
                    Accessible.ignored: true
                    Text {
                        anchors.centerIn: parent
                        text: "\u2713"
                        color: Theme.onAccentColor
                        font.pixelSize: parent.height * 0.6
                        font.bold: true
                    }
                }
                TitleText {
                    text: flow.stepTitle
                    font.pixelSize: Theme.pageTitleSize
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                Label {
                    text: flow.summaryIntro
                    color: sheet.secondaryText
                    font.pixelSize: Theme.bodySize
                }
            }
            ColumnLayout {
                spacing: Theme.spacingXl
                Layout.fillWidth: true
                Repeater {
                    model: flow.summaryLines
                    RowLayout {
                        required property var modelData
                        spacing: Theme.spacingMd
                        Layout.fillWidth: true
                        SymbolIcon {
                            Layout.preferredWidth: 20
                            name: modelData.icon
                            size: Theme.symbolLg
                            color: sheet.accent
                        }
                        BodyText {
                            Layout.fillWidth: true
                            wrapMode: Text.WordWrap
                            text: modelData.text
                            font.pixelSize: Theme.calloutSize
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                    }
                }
            }
            Item { Layout.fillHeight: true }
        }
    }
}
