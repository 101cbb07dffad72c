import QtQuick
import QtQuick.Controls
import Quorvale

MenuBar {
    id: menuBar

    signal closeWindowRequested
    signal aboutRequested

    Menu {
        title: qsTr("&File")

        Action {
            text: qsTr("New Task")
            shortcut: "Ctrl+N"
            onTriggered: Commands.newTask()
        }
        Action {
            text: qsTr("Search")
            shortcut: "Ctrl+F"
            onTriggered: Commands.search()
        }
        MenuSeparator {}
        Action {
            text: qsTr("New Window")
            // Shift+Ctrl+N is the Habits section's "New Habit".
            shortcut: "Ctrl+Alt+N"
            onTriggered: Windows.openWindow()
        }
        Action {
            text: qsTr("Close Window")
            shortcut: StandardKey.Close
            onTriggered: menuBar.closeWindowRequested()
        }
        MenuSeparator {}
        Action {
            text: qsTr("Quit Quorvale")
            shortcut: StandardKey.Quit
            onTriggered: Windows.quit()
        }
    }

    Menu {
        id: viewMenu

        title: qsTr("&View")

        Instantiator {
            model: Sections
            delegate: MenuItem {
                id: sectionItem

                required property int section
                required property string title
                required property string shortcut

                action: Action {
                    text: sectionItem.title
                    shortcut: sectionItem.shortcut
                    onTriggered: Commands.showSection(sectionItem.section)
                }
            }
            onObjectAdded: (index, object) => viewMenu.insertItem(index, object)
            onObjectRemoved: (index, object) => viewMenu.removeItem(object)
        }
        MenuSeparator {}
        Action {
            text: qsTr("Settings…")
            shortcut: "Ctrl+,"
            onTriggered: Commands.openSettings()
        }
    }

    Menu {
        title: qsTr("&Help")

        Action {
            text: qsTr("About Quorvale")
            onTriggered: menuBar.aboutRequested()
        }
    }
}
