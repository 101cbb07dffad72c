import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts
import Quorvale

// The calendar integrations page: one card per calendar account, a footnote on two-way sync and
// the privacy note. Opening it seeds the default accounts and imports the enabled ones.
ScrollView {
    id: pane

    required property IntegrationsController controller

    contentWidth: availableWidth
    Component.onCompleted: controller.appear()

    ColumnLayout {
        width: pane.availableWidth
        spacing: Theme.spacing2xl

        ColumnLayout {
            Layout.topMargin: Theme.spacing4xl
            Layout.leftMargin: Theme.spacing4xl
            Layout.rightMargin: Theme.spacing4xl
            spacing: Theme.spacingXs
            TitleText {
                text: qsTr("Calendar Integrations")
                font.pixelSize: Theme.title3Size
            }
            SecondaryText {
                text: qsTr("Bring your calendar events into Quorvale's calendar and agenda.")
                font.pixelSize: Theme.subheadlineSize
            }
        }

        Repeater {
            model: pane.controller.accounts
            delegate: CalendarAccountCard {
                Layout.fillWidth: true
                Layout.leftMargin: Theme.spacing4xl
                Layout.rightMargin: Theme.spacing4xl
                controller: pane.controller
                onConnectRequested: sourceDialog.open()
            }
        }

        RowLayout {
            Layout.leftMargin: Theme.spacing4xl
            Layout.rightMargin: Theme.spacing4xl
            Layout.topMargin: Theme.spacing2xs
            spacing: Theme.spacingSm
            SymbolIcon { name: "info.circle"; size: Theme.footnoteSize; color: Theme.secondaryTextColor; Layout.alignment: Qt.AlignTop }
            SecondaryText {
                Layout.fillWidth: true
                text: pane.controller.footnote
                wrapMode: Text.Wrap
            }
        }
        RowLayout {
            Layout.leftMargin: Theme.spacing4xl
            Layout.rightMargin: Theme.spacing4xl
            Layout.bottomMargin: Theme.spacing4xl
            spacing: Theme.spacingSm
            SymbolIcon { name: "lock.shield"; size: Theme.footnoteSize; color: Theme.secondaryTextColor; Layout.alignment: Qt.AlignTop }
            SecondaryText {
                Layout.fillWidth: true
                text: qsTr("Events are imported and cached on this device only — they are never uploaded to Quorvale's sync server or shared with anyone.")
                wrapMode: Text.Wrap
                opacity: 0.75
            }
        }
    }

    FolderDialog {
        id: sourceDialog
        objectName: "calendarFolderChooser"
        parentWindow: pane.Window.window
        title: qsTr("Choose a calendar folder")
        onAccepted: pane.controller.addSource(selectedFolder)
        DrawnFileDialog.enabled: true
    }
}
