import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// Shown instead of the main window when the store can't be opened: what happened, the file, and
// the way to its folder. The main windows' services need the store, so this draws with the
// standard controls in the application palette alone.
ApplicationWindow {
    id: window

    required property StoreFailureController controller

    width: 520
    height: Math.max(content.implicitHeight + 48, 220)
    minimumWidth: 420
    minimumHeight: content.implicitHeight + 48
    title: "Quorvale"
    flags: Qt.Dialog

    ColumnLayout {
        id: content

        anchors.fill: parent
        anchors.margins: 24
        spacing: 12

        Label {
            Layout.fillWidth: true
            text: qsTr("Quorvale can't open your data")
            wrapMode: Text.WordWrap
            // No Theme here: the heading follows the desktop's own text size.
            font.pointSize: Qt.application.font.pointSize * 1.3
            font.weight: Font.DemiBold
        }
        Label {
            objectName: "storeFailureMessage"
            Layout.fillWidth: true
            text: window.controller.message
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
        }
        Label {
            Layout.fillWidth: true
            visible: window.controller.path.length > 0
            text: qsTr("File:")
            opacity: 0.7
        }
        Label {
            objectName: "storeFailurePath"
            Layout.fillWidth: true
            visible: window.controller.path.length > 0
            text: window.controller.path
            textFormat: Text.PlainText
            wrapMode: Text.WrapAnywhere
        }
        Item {
            Layout.fillHeight: true
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            Item {
                Layout.fillWidth: true
            }
            Button {
                objectName: "storeFailureOpenFolder"
                visible: window.controller.canOpenFolder
                text: qsTr("Open Folder")
                onClicked: window.controller.openFolder()
            }
            Button {
                id: quitButton

                objectName: "storeFailureQuit"
                text: qsTr("Quit")
                highlighted: true
                focus: true
                onClicked: window.controller.quit()
            }
        }
    }

    Shortcut {
        sequences: [StandardKey.Quit, StandardKey.Cancel]
        onActivated: window.controller.quit()
    }
}
