import QtQuick
import QtQuick.Controls
import Quorvale

// A hairline between groups of a StyledMenu.
MenuSeparator {
    topPadding: 4
    bottomPadding: 4
    leftPadding: 8
    rightPadding: 8

    contentItem: Rectangle {
        implicitHeight: 1
        color: Theme.separatorColor
    }
}
