import QtQuick
import QtQuick.Layouts
import Quorvale

// The line between two rows of a card, starting where the rows' content starts.
Rectangle {
    Layout.fillWidth: true
    Layout.leftMargin: Theme.spacingXl
    implicitHeight: 1
    color: Theme.separatorColor
}
