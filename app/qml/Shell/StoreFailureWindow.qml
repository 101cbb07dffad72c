import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// Shown instead of the main window when the store can't be opened: what happened, the file, the
// way to its folder, and, when the earlier version's store is what can't be read, the way on
// without it. The main windows' services need the store, so this draws with the standard controls
// in the application palette alone.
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
            objectName: "storeFailureHeading"
            text: window.controller.heading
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
                objectName: "storeFailureQuit"
                text: qsTr("Quit")
                highlighted: !window.controller.canStartWithout
                focus: !window.controller.canStartWithout
                onClicked: window.controller.quit()
            }
            Button {
                objectName: "storeFailureStartWithout"
                visible: window.controller.canStartWithout
                text: qsTr("Start Without It")
                highlighted: true
                focus: window.controller.canStartWithout
                onClicked: window.controller.startWithout()
            }
        }
    }

    Shortcut {
        sequences: [StandardKey.Quit, StandardKey.Cancel]
        onActivated: window.controller.quit()
    }
}
