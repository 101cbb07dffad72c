import QtQuick
import QtQuick.Controls
import Quorvale

// A pop-up menu on a raised rounded panel, holding StyledMenuItem rows.
Menu {
    padding: 5

    background: Rectangle {
        implicitWidth: 200
        radius: 10
        color: Theme.raisedColor
        border.color: Theme.separatorColor
    }
}
