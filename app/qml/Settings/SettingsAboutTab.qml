import QtQuick
import QtQuick.Layouts
import Quorvale

// The application's logo, name, version, credits, links and notice.
ColumnLayout {
    id: tab

    readonly property SettingsAboutController about: SettingsSheet.about

    spacing: Theme.spacing4xl

    ColumnLayout {
        Layout.fillWidth: true
        Layout.topMargin: Theme.spacing6xl
        Layout.bottomMargin: Theme.spacing6xl
        spacing: Theme.spacing2xl

        QuorvaleLogo {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 72
            Layout.preferredHeight: 72
            accent: Theme.accentColor
        }
        ColumnLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: Theme.spacingXs

            BodyText {
                objectName: "aboutName"
                Layout.alignment: Qt.AlignHCenter
                text: tab.about.appName
                font.pixelSize: Theme.pageTitleSize
                font.bold: true
            }
            SecondaryText {
                objectName: "aboutVersion"
                Layout.alignment: Qt.AlignHCenter
                text: tab.about.versionText
                font.pixelSize: Theme.subheadlineSize
            }
        }
        SecondaryText {
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: 380
            text: qsTr("Plan the life you share. Tasks, calendar, habits, and focus in one place.")
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: Theme.bodySize
        }
    }
    SettingsSection {
        title: qsTr("Credits")

        SettingsRow {
            title: qsTr("Designed for this computer")
            subtitle: qsTr("A native desktop app.")
            systemImage: "hammer"
        }
        SettingsRowDivider {}
        SettingsRow {
            title: qsTr("Made for focus")
            subtitle: qsTr("Tasks, calendar, habits, and the Grove timer.")
            systemImage: "leaf"
        }
    }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: Theme.spacingLg

        Repeater {
            model: tab.about.links

            SettingsLink {
                required property var modelData

                objectName: "aboutLink"
                text: modelData.label
                symbol: modelData.symbol
                helpText: modelData.toolTip
                fontSize: Theme.bodySize
                onClicked: tab.about.open(modelData.value)
            }
        }
    }
    // A paragraph of the page: as a label of nothing a reader read it again each time the keys
    // came back to the sheet. Plain text, as a Label takes its own role back when a reader starts.
    SecondaryText {
        objectName: "aboutNotice"
        Layout.fillWidth: true
        Layout.topMargin: Theme.spacingXs
        text: tab.about.noticeText
        elide: Text.ElideRight
        color: Theme.tertiaryTextColor
        Accessible.role: Accessible.Paragraph
        Accessible.name: text
    }
}
