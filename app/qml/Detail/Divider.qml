import QtQuick
import QtQuick.Layouts
import Quorvale

// A hairline between the sections of the detail panel.
Rectangle {
    Layout.fillWidth: true
    implicitHeight: 1
    color: Theme.separatorColor
}
