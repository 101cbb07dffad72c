import QtQuick

// A filled colour dot.
Rectangle {
    property real size: 7

    implicitWidth: size
    implicitHeight: size
    radius: size / 2
}
