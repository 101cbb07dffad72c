import QtQuick
import QtQuick.Controls
import Quorvale

// The window's commands and their menus. The actions' shortcuts act whether or not a menu was
// ever opened; each menu makes its entries from these same actions when it first opens.
MenuBar {
    id: menuBar

    signal closeWindowRequested
    signal aboutRequested

    delegate: MenuBarItem {
        Accessible.role: Accessible.MenuItem
        Accessible.name: Commands.spokenMenuTitle(text)
    }

    readonly property Action newTaskAction: Action {
        text: qsTr("New Task")
        shortcut: "Ctrl+N"
        onTriggered: Commands.newTask()
    }
    readonly property Action searchAction: Action {
        text: qsTr("Search")
        shortcut: "Ctrl+F"
        onTriggered: Commands.search()
    }
    readonly property Action newWindowAction: Action {
        text: qsTr("New Window")
        // Shift+Ctrl+N is the Habits section's "New Habit".
        shortcut: "Ctrl+Alt+N"
        onTriggered: Windows.openWindow()
    }
    readonly property Action closeWindowAction: Action {
        text: qsTr("Close Window")
        shortcut: StandardKey.Close
        onTriggered: menuBar.closeWindowRequested()
    }
    readonly property Action quitAction: Action {
        text: qsTr("Quit Quorvale")
        shortcut: Windows.quitShortcut
        onTriggered: Windows.quit()
    }
    readonly property Action settingsAction: Action {
        text: qsTr("Settings…")
        shortcut: "Ctrl+,"
        onTriggered: Commands.openSettings()
    }
    // The way to the tray panel where the desktop has no tray to click.
    readonly property Action trayPanelAction: Action {
        text: qsTr("Tray Panel")
        shortcut: "Ctrl+Shift+M"
        onTriggered: Windows.toggleTrayPanel(menuBar.Window.window)
    }
    readonly property Action aboutAction: Action {
        text: qsTr("About Quorvale")
        onTriggered: menuBar.aboutRequested()
    }
    // One per section the rail shows, in its order.
    readonly property Instantiator sectionActions: Instantiator {
        model: Sections
        delegate: Action {
            required property var model

            text: model.title
            shortcut: model.shortcut
            onTriggered: Commands.showSection(model.section)
        }
    }

    // A menu that makes its entries the first time it opens, so that until then it costs only
    // its title. `entries` makes an item whose child items are the entries, in order; an
    // Instantiator among them inserts what it makes itself.
    component DeferredMenu: StyledMenu {
        id: deferredMenu

        required property Component entries
        property bool built: false

        onAboutToShow: {
            if (built)
                return;
            built = true;
            // Beside the menu's content, where the menu takes no item as an entry of its own.
            const holder = entries.createObject(deferredMenu.contentItem.parent);
            // Adding an entry takes it from the holder's children.
            const made = [];
            for (let i = 0; i < holder.children.length; ++i)
                made.push(holder.children[i]);
            for (const entry of made)
                addItem(entry);
        }
    }

    DeferredMenu {
        title: qsTr("&File")
        entries: Item {
            StyledMenuItem {
                action: menuBar.newTaskAction
            }
            StyledMenuItem {
                action: menuBar.searchAction
            }
            StyledMenuSeparator {}
            StyledMenuItem {
                action: menuBar.newWindowAction
            }
            StyledMenuItem {
                action: menuBar.closeWindowAction
            }
            StyledMenuSeparator {}
            StyledMenuItem {
                action: menuBar.quitAction
            }
        }
    }

    DeferredMenu {
        id: viewMenu

        title: qsTr("&View")
        entries: Item {
            // Made again whenever the sections change, after their actions.
            Instantiator {
                model: menuBar.sectionActions.count
                delegate: StyledMenuItem {
                    required property int index

                    action: menuBar.sectionActions.objectAt(index)
                }
                onObjectAdded: (index, object) => viewMenu.insertItem(index, object)
                onObjectRemoved: (index, object) => viewMenu.removeItem(object)
            }
            StyledMenuSeparator {}
            StyledMenuItem {
                action: menuBar.trayPanelAction
            }
            StyledMenuItem {
                action: menuBar.settingsAction
            }
        }
    }

    DeferredMenu {
        title: qsTr("&Help")
        entries: Item {
            StyledMenuItem {
                action: menuBar.aboutAction
            }
        }
    }
}
