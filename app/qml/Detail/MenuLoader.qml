import QtQuick

// A menu made the first time it is opened, so a panel full of menus costs nothing to show.
Loader {
    active: false

    function popup(parentItem, x, y) {
        active = true
        item.popup(parentItem, x, y)
    }
}
