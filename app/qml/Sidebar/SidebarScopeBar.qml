import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// The sharing scope (personal, shared or everything) above the lists, and, while the shared
// scope has no partner yet, a card that opens the privacy settings.
ColumnLayout {
    id: scopeBar

    // At large text sizes a narrow sidebar has no room for every symbol: the words stay, the
    // symbols go, on all segments alike.
    readonly property bool symbolsFit: {
        const needed = Sidebar.scopeChoices.reduce(
            (sum, choice) => sum + labelMetrics.advanceWidth(choice.label) + Theme.footnoteSize
                             + (choice.color.a > 0 ? partnerDotSize + Theme.spacingXs : 0) + Theme.spacingXs * 3,
            0);
        return needed <= segments.width - segments.spacing * (Sidebar.scopeChoices.length - 1);
    }
    readonly property int partnerDotSize: 7

    spacing: Theme.spacingMd

    FontMetrics {
        id: labelMetrics
        font.pixelSize: Theme.footnoteSize
        font.weight: Font.DemiBold
    }

    Rectangle {
        Layout.fillWidth: true
        Layout.leftMargin: Theme.spacingLg
        Layout.rightMargin: Theme.spacingLg
        Layout.topMargin: Theme.spacingLg
        Layout.bottomMargin: Sidebar.showsPartnerHint ? 0 : Theme.spacingMd
        implicitHeight: segments.implicitHeight + Theme.spacingSm
        radius: height / 2
        color: Theme.faintWash
        Accessible.name: qsTr("View scope")

        RowLayout {
            id: segments
            anchors.fill: parent
            anchors.margins: Theme.spacingXs
            spacing: Theme.spacing2xs

            Repeater {
                model: Sidebar.scopeChoices
                delegate: AbstractButton {
                    id: segment
                    objectName: "scopeSegment"
                    required property int index
                    required property var modelData
                    readonly property bool current: Sidebar.scopeIndex === index

                    Layout.fillWidth: true
                    implicitHeight: 24
                    hoverEnabled: true
                    PlainToolTip {
                        visible: segment.hovered
                        text: segment.modelData.toolTip
                    }
                    Accessible.name: modelData.accessibleName
                    // Checked while chosen, so that a reader hears which scope is shown; the
                    // controller decides which, and a press on the chosen one keeps it.
                    checkable: true
                    autoExclusive: true
                    checked: current
                    onClicked: Sidebar.scopeIndex = index

                    FocusRing {
                        spacing: 0
                    }

                    background: Rectangle {
                        radius: height / 2
                        color: segment.current ? Theme.accentWash
                                               : "transparent"
                    }
                    contentItem: RowLayout {
                        spacing: Theme.spacingXs
                        Item { Layout.fillWidth: true }
                        SymbolIcon {
                            visible: scopeBar.symbolsFit
                            name: segment.modelData.symbol
                            size: Theme.footnoteSize
                            color: segment.current ? Theme.accentColor : Theme.secondaryTextColor
                        }
                        Label {
                            text: segment.modelData.label
                            font.pixelSize: Theme.footnoteSize
                            font.weight: segment.current ? Font.DemiBold : Font.Medium
                            color: segment.current ? Theme.accentColor : Theme.secondaryTextColor
                        }
                        // The partner's dot, its outline straddling the dot's edge.
                        Rectangle {
                            visible: segment.modelData.color.a > 0
                            implicitWidth: scopeBar.partnerDotSize
                            implicitHeight: scopeBar.partnerDotSize
                            radius: width / 2
                            color: segment.modelData.color
                            border.width: 1
                            border.color: Theme.windowColor
                            Accessible.ignored: true
                        }
                        Item { Layout.fillWidth: true }
                    }
                }
            }
        }
    }

    Rectangle {
        Layout.fillWidth: true
        Layout.leftMargin: Theme.spacingLg
        Layout.rightMargin: Theme.spacingLg
        Layout.bottomMargin: Theme.spacingMd
        visible: Sidebar.showsPartnerHint
        implicitHeight: hint.implicitHeight + Theme.spacingLg * 2
        radius: Theme.radiusLg
        color: Theme.accentWash

        ColumnLayout {
            id: hint
            anchors.fill: parent
            anchors.margins: Theme.spacingLg
            spacing: Theme.spacingSm

            RowLayout {
                spacing: Theme.spacingSm
                SymbolIcon { name: "person.2.badge.plus"; size: Theme.subheadlineSize; color: Theme.accentColor }
                TitleText {
                    text: qsTr("No one connected yet")
                    font.pixelSize: Theme.subheadlineSize
                }
            }
            SecondaryText {
                Layout.fillWidth: true
                text: qsTr("Connect with family or friends in Settings → Privacy & Sharing to share lists and tasks.")
                wrapMode: Text.Wrap
            }
            AbstractButton {
                id: privacySettingsButton

                hoverEnabled: true
                PlainToolTip {
                    visible: privacySettingsButton.hovered
                    text: qsTr("Open Privacy & Sharing settings")
                }
                onClicked: Sidebar.openPartnerSettings()
                contentItem: Label {
                    text: qsTr("Open Settings")
                    font.pixelSize: Theme.footnoteSize
                    font.weight: Font.DemiBold
                    color: Theme.accentColor
                }
            }
        }
    }
}
