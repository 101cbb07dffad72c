import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// The Sync tab: how the planner syncs, the account, the status, the administrators' back-end
// choice, the resolved conflicts and deleting the account.
ColumnLayout {
    id: tab

    property alias controller: sync

    spacing: Theme.spacing4xl
    Component.onCompleted: sync.refreshAdminStatus()

    SyncTabController {
        id: sync
    }

    SecondaryText {
        objectName: "announcement"
        Layout.fillWidth: true
        visible: sync.announcement.length > 0
        text: sync.announcement
        wrapMode: Text.Wrap
        font.pixelSize: Theme.subheadlineSize
    }

    SettingsSection {
        title: qsTr("Sync")
        footer: sync.methodFooter
        footerDescribed: true

        SyncMethodRow {
            objectName: "cloudMethod"
            symbol: "cloud.fill"
            title: qsTr("Quorvale Cloud")
            subtitle: qsTr("All your devices, one account")
            selected: sync.usesCloud
            help: sync.methodFooter
            onClicked: sync.chooseCloud()
        }
        SettingsRowDivider {}
        SyncMethodRow {
            symbol: "icloud"
            title: qsTr("iCloud")
            subtitle: qsTr("Coming in a free update")
            selected: sync.method === SyncTabController.ICloud
            help: sync.methodFooter
            enabled: false
        }
        SettingsRowDivider {}
        SyncMethodRow {
            objectName: "offMethod"
            symbol: "desktopcomputer"
            title: qsTr("Off")
            subtitle: qsTr("Keep everything just on this computer")
            selected: sync.method === SyncTabController.Off
            help: sync.methodFooter
            onClicked: sync.chooseOff()
        }
    }

    SettingsSection {
        objectName: "accountSection"
        visible: sync.method === SyncTabController.Cloud
        title: qsTr("Account")
        footer: sync.accountFooter

        Loader {
            objectName: "accountCard"
            Layout.fillWidth: true
            Layout.margins: Theme.spacing2xl
            sourceComponent: sync.isSignedIn ? signedInCard : signedOutCard
        }
        SettingsRowDivider {
            visible: sync.isSignedIn
        }
        SettingsRow {
            objectName: "deleteAccountRow"
            visible: sync.isSignedIn
            title: qsTr("Delete Account")
            subtitle: sync.deleteAccountSubtitle
            systemImage: "person.crop.circle.badge.minus"

            BusyIndicator {
                visible: sync.isDeletingAccount
                running: visible
                implicitWidth: Theme.frameRowButton
                implicitHeight: Theme.frameRowButton
            }
            CapsuleButton {
                objectName: "deleteAccountButton"
                text: qsTr("Delete Account…")
                tint: Theme.destructiveColor
                enabled: !sync.isDeletingAccount
                helpText: qsTr("Permanently delete your account and its data on the sync server")
                onClicked: deleteDialog.open()
            }
        }
    }

    SettingsSection {
        objectName: "statusSection"
        visible: sync.method === SyncTabController.Cloud && sync.isSignedIn
        title: qsTr("Sync Status")

        SettingsRow {
            objectName: "statusRow"
            title: sync.statusTitle
            subtitle: sync.statusSubtitle

            SyncStatusControls {
                controller: sync
            }
        }
        SettingsRowDivider {
            visible: sync.pendingCount > 0
        }
        SyncWaitingRow {
            controller: sync
            visible: sync.pendingCount > 0
        }
        SettingsRowDivider {
            visible: !sync.isOnline
        }
        SettingsRow {
            visible: !sync.isOnline
            title: qsTr("You're offline")
            subtitle: qsTr("Edits are saved locally and will sync automatically once you're back online.")
            systemImage: "wifi.slash"
        }
    }

    SettingsSection {
        visible: sync.method === SyncTabController.ICloud
        title: qsTr("iCloud")
        footer: qsTr("Sharing with another person works over Quorvale Cloud. Switch above if you'd like to invite someone.")

        SettingsRow {
            visible: sync.isSignedIn
            title: qsTr("iCloud sync is on")
            subtitle: sync.statusSubtitle
            systemImage: "icloud"

            SyncStatusControls {
                controller: sync
            }
        }
        SettingsRowDivider {
            visible: sync.isSignedIn && sync.pendingCount > 0
        }
        SyncWaitingRow {
            controller: sync
            visible: sync.isSignedIn && sync.pendingCount > 0
        }
        SettingsRow {
            visible: !sync.isSignedIn && !sync.connectingICloud
            title: qsTr("iCloud isn't reachable")
            subtitle: sync.icloudSubtitle
            systemImage: "icloud.slash"

            CapsuleButton {
                text: qsTr("Try Again")
                onClicked: sync.connectICloud()
            }
        }
        SettingsRow {
            visible: !sync.isSignedIn && sync.connectingICloud
            title: qsTr("Connecting to iCloud…")
            systemImage: "icloud"

            BusyIndicator {
                running: parent.visible
                implicitWidth: Theme.frameRowButton
                implicitHeight: Theme.frameRowButton
            }
        }
    }

    SettingsSection {
        objectName: "developerSection"
        visible: sync.isAdmin
        title: qsTr("Developer")
        footer: qsTr("Demo simulates a cloud (and someone to share with) entirely on this computer. Custom points sync at a Supabase project you host — URL + publishable key, with Quorvale's schema applied.")

        SettingsRow {
            title: qsTr("Sync service")
            systemImage: "server.rack"

            StyledComboBox {
                model: sync.backendChoices
                textRole: "label"
                currentIndex: sync.backendIndex
                Accessible.name: qsTr("Sync service")
                onActivated: index => sync.chooseBackend(sync.backendChoices[index].value)
            }
        }
        SettingsRowDivider {
            visible: sync.showsCustomProject
        }
        SettingsRow {
            visible: sync.showsCustomProject
            title: qsTr("Project URL")
            systemImage: "link"

            StyledTextField {
                Layout.preferredWidth: 240
                text: sync.projectURL
                placeholderText: "https://your-project.supabase.co"
                inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoPredictiveText
                onTextEdited: sync.setProjectURL(text)
            }
        }
        SettingsRowDivider {
            visible: sync.showsCustomProject
        }
        SettingsRow {
            visible: sync.showsCustomProject
            title: qsTr("Publishable key")
            systemImage: "key"

            StyledTextField {
                Layout.preferredWidth: 240
                text: sync.projectKey
                echoMode: TextInput.Password
                placeholderText: "sb_publishable_…"
                inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
                onTextEdited: sync.setProjectKey(text)
            }
        }
    }

    SettingsSection {
        objectName: "conflictsSection"
        visible: sync.conflictCount > 0
        title: qsTr("Recent Conflicts")
        footer: qsTr("When the same item is edited in two places, Quorvale keeps the most recent change. Edits that weren't kept are listed here so nothing disappears silently.")

        SettingsRow {
            title: sync.conflictSummary
            subtitle: qsTr("Handled automatically. The newest edit wins.")
            systemImage: "checkmark.shield"

            CapsuleButton {
                text: qsTr("Clear History")
                helpText: qsTr("Remove conflict history")
                onClicked: sync.clearConflicts()
            }
        }
        Repeater {
            model: sync.conflicts

            delegate: ColumnLayout {
                required property string title
                required property string detail
                required property string badgeText
                required property bool localWon
                readonly property color badgeColor: localWon ? Theme.successColor : AccountUI.remoteVersionColor
                required property string age

                Layout.fillWidth: true
                spacing: 0

                SettingsRowDivider {}
                SettingsRow {
                    title: parent.title
                    subtitle: parent.detail
                    systemImage: "exclamationmark.triangle"

                    Label {
                        text: badgeText
                        leftPadding: Theme.spacingMd
                        rightPadding: Theme.spacingMd
                        topPadding: Theme.spacingXs
                        bottomPadding: Theme.spacingXs
                        font.pixelSize: Theme.captionSize
                        font.weight: Font.DemiBold
                        color: badgeColor
                        background: Rectangle {
                            radius: height / 2
                            color: Theme.withAlpha(badgeColor, Theme.tileOpacity)
                        }
                    }
                    SecondaryText {
                        text: age
                    }
                }
            }
        }
    }

    Component {
        id: signedOutCard

        SignedOutAccountCard {}
    }
    Component {
        id: signedInCard

        SignedInAccountCard {}
    }

    AccountConfirmDialog {
        id: deleteDialog

        objectName: "deleteAccountDialog"
        title: qsTr("Delete your account?")
        message: qsTr("Your account and everything it stores on the sync server are permanently removed. This can't be undone. Your tasks, lists, and habits stay on this computer.")
        confirmText: qsTr("Delete Account")
        onConfirmed: sync.deleteAccount()
    }

    component SyncStatusControls: RowLayout {
        required property SyncTabController controller

        spacing: Theme.spacingLg

        AccountSyncStatusDot {
            color: controller.statusColor
            syncing: controller.isSyncing
        }
        CapsuleButton {
            objectName: "syncNowButton"
            text: qsTr("Sync Now")
            enabled: controller.canSyncNow
            onClicked: controller.syncNow()
        }
    }
    component SyncWaitingRow: SettingsRow {
        required property SyncTabController controller

        title: qsTr("Waiting to sync")
        subtitle: qsTr("Changes upload as soon as the connection allows.")
        systemImage: "tray.and.arrow.up"

        SecondaryText {
            text: controller.pendingText
            font.pixelSize: Theme.bodySize
            font.weight: Font.DemiBold
        }
    }
    component SyncMethodRow: RadioButton {
        id: method

        property string symbol
        property string title
        property string subtitle
        property bool selected
        // What a reader hears after the chosen method: the section's footer, which explains it.
        property string help

        Layout.fillWidth: true
        leftPadding: Theme.spacingXl
        rightPadding: Theme.spacingXl
        topPadding: Theme.spacingMd
        bottomPadding: Theme.spacingMd
        implicitHeight: Math.max(40, implicitContentHeight + topPadding + bottomPadding)
        focusPolicy: Qt.StrongFocus
        hoverEnabled: true
        // The tab keeps the method: a click asks for it and leaves the state to follow.
        autoExclusive: false
        checked: selected
        onToggled: checked = Qt.binding(() => method.selected)
        indicator: null
        Accessible.name: title + ". " + subtitle
        Accessible.description: selected ? help : ""
        // A reader's press or toggle asks for the method as a click does.
        Accessible.onPressAction: clicked()
        Accessible.onToggleAction: clicked()
        Keys.onSpacePressed: clicked()

        background: Rectangle {
            color: method.hovered && method.enabled ? Theme.hoverWash : "transparent"
            radius: Theme.radiusMd
        }
        contentItem: RowLayout {
            spacing: Theme.spacingXl

            SymbolIcon {
                Layout.preferredWidth: 22
                name: method.symbol
                size: Theme.calloutSize
                color: method.enabled ? Theme.accentColor : Theme.secondaryTextColor
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.spacing2xs

                Label {
                    text: method.title
                    font.pixelSize: Theme.bodySize
                    color: method.enabled ? Theme.textColor : Theme.secondaryTextColor
                }
                SecondaryText {
                    Layout.fillWidth: true
                    text: method.subtitle
                    wrapMode: Text.Wrap
                }
            }
            SymbolIcon {
                visible: method.selected
                name: "checkmark"
                size: Theme.subheadlineSize
                color: Theme.accentColor
            }
        }
        FocusRing {
            spacing: -Theme.spacing2xs
        }
    }
}
