import QtQuick
import QtQuick.Controls
import Quorvale

// A pop-up menu on a raised rounded panel, holding StyledMenuItem rows; a sub-menu's row is one
// too.
Menu {
    padding: 5
    delegate: StyledMenuItem {}

    background: Rectangle {
        implicitWidth: 200
        radius: 10
        color: Theme.raisedColor
        border.color: Theme.separatorColor
    }
}
