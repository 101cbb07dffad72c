import QtQuick
import QtQuick.Controls
import Quorvale

// A hairline between groups of a StyledMenu.
MenuSeparator {
    topPadding: Theme.spacingXs
    bottomPadding: Theme.spacingXs
    leftPadding: Theme.spacingMd
    rightPadding: Theme.spacingMd

    contentItem: Rectangle {
        implicitHeight: 1
        color: Theme.separatorColor
    }
}
