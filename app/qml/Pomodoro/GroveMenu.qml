import QtQuick
import QtQuick.Controls
import Quorvale

// The grove's pop-up menu: a raised rounded panel holding GroveMenuItem rows.
Menu {
    padding: 5

    background: Rectangle {
        implicitWidth: 200
        radius: 10
        color: Theme.raisedColor
        border.color: Theme.separatorColor
    }
}
