import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// The Privacy & Sharing tab: everyone the user shares with, the sharing defaults, what others
// can see, and the items shared now.
ColumnLayout {
    id: tab

    property alias controller: privacy

    spacing: Theme.spacing4xl
    Component.onCompleted: privacy.refreshPartners()

    PrivacyTabController {
        id: privacy
    }

    SettingsSection {
        objectName: "sharingSection"
        title: qsTr("Sharing")
        footer: privacy.partnerFooter

        Repeater {
            model: privacy.partners

            delegate: Loader {
                required property int kind
                required property QtObject card

                Layout.fillWidth: true
                Layout.margins: Theme.spacing2xl
                sourceComponent: kind === PartnerCardsModel.Invitation ? invitationCard : partnerCard

                Component {
                    id: invitationCard

                    PartnerIncomingInviteCard {
                        invitation: card
                    }
                }
                Component {
                    id: partnerCard

                    PartnerCard {
                        partner: card
                    }
                }
            }
        }
        PartnerInviteCard {
            objectName: "inviteCard"
            Layout.fillWidth: true
            Layout.margins: Theme.spacing2xl
            hasConnections: privacy.hasConnections
        }
    }

    SettingsSection {
        title: qsTr("Sharing Defaults")
        footer: qsTr("These control what's shared with whoever you connect by default. Individual items can always override them.")

        SettingsToggleRow {
            title: qsTr("Share new items by default")
            subtitle: qsTr("New tasks, lists, and habits are shared automatically as you create them.")
            systemImage: "square.and.arrow.up"
            checked: Settings.shareNewItemsByDefault
            onToggled: on => privacy.setShareNewItemsByDefault(on)
        }
        SettingsRowDivider {}
        SettingsToggleRow {
            title: qsTr("Share completed history")
            subtitle: qsTr("Let them see tasks you've already finished.")
            systemImage: "checkmark.circle"
            checked: Settings.shareCompletedHistory
            onToggled: on => privacy.setShareCompletedHistory(on)
        }
        SettingsRowDivider {}
        SettingsToggleRow {
            title: qsTr("Share habits")
            subtitle: qsTr("Shared habits show your check-ins and streaks.")
            systemImage: "leaf"
            checked: Settings.shareHabits
            onToggled: on => privacy.setShareHabits(on)
        }
        SettingsRowDivider {}
        SettingsToggleRow {
            title: qsTr("Share focus stats")
            subtitle: qsTr("Reveal your focus time, sessions, and streaks.")
            systemImage: "timer"
            checked: Settings.shareFocusStats
            onToggled: on => privacy.setShareFocusStats(on)
        }
    }

    SettingsSection {
        title: qsTr("What Others Can See")

        // A list to a reader, whose lines are read as its items, not as loose labels read again
        // each time the keys come back to the sheet.
        ColumnLayout {
            Layout.fillWidth: true
            Layout.margins: Theme.spacing2xl
            spacing: Theme.spacingXl
            Accessible.role: Accessible.List
            Accessible.name: qsTr("What Others Can See")

            Repeater {
                model: privacy.visibilityLines

                delegate: RowLayout {
                    required property var modelData

                    Layout.fillWidth: true
                    spacing: Theme.spacingMd
                    Accessible.role: Accessible.ListItem
                    Accessible.name: modelData.label

                    SymbolIcon {
                        Layout.preferredWidth: 18
                        name: modelData.isCurrent ? "eye.fill" : "eye.slash"
                        size: Theme.subheadlineSize
                        color: modelData.isCurrent ? Theme.successColor : Theme.secondaryTextColor
                        horizontalAlignment: Text.AlignHCenter
                    }
                    Label {
                        Layout.fillWidth: true
                        Accessible.ignored: true
                        text: modelData.label
                        // One line each: a wrapped label would leave its symbol centred on the
                        // height it had before the row got its width.
                        elide: Text.ElideRight
                        font.pixelSize: Theme.bodySize
                        color: modelData.isCurrent ? Theme.textColor : Theme.secondaryTextColor
                    }
                }
            }
            Rectangle {
                Layout.fillWidth: true
                Layout.topMargin: 1
                Layout.bottomMargin: 1
                implicitHeight: 1
                color: Theme.separatorColor
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spacingMd

                SymbolIcon {
                    name: "eye"
                    size: Theme.subheadlineSize
                    color: Theme.accentColor
                }
                SecondaryText {
                    objectName: "currentlySharing"
                    Layout.fillWidth: true
                    text: privacy.currentlySharingText
                    wrapMode: Text.Wrap
                    font.pixelSize: Theme.subheadlineSize
                    font.weight: Font.Medium
                }
            }
        }
    }

    SettingsSection {
        visible: privacy.showsSharedItems
        title: qsTr("Shared Items")
        footer: qsTr("Unsharing removes an item from their Quorvale right away.")

        Repeater {
            model: privacy.sharedItems

            delegate: ColumnLayout {
                required property QtObject object
                required property string title
                required property string subtitle
                required property string symbol
                required property bool dividerBefore

                Layout.fillWidth: true
                spacing: 0

                SettingsRowDivider {
                    visible: dividerBefore
                }
                SettingsRow {
                    title: parent.title
                    subtitle: parent.subtitle
                    systemImage: parent.symbol

                    CapsuleButton {
                        text: qsTr("Unshare")
                        helpText: qsTr("Stop sharing this item")
                        onClicked: privacy.unshare(object)
                    }
                }
            }
        }
    }
}
