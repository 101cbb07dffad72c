import QtQuick

// An exception lifts exactly the statement it names, a declaration's type aside.
Item {
    readonly property real discRadius: modelData.size / 2 + 80
    property real discRadius: modelData.size / 2 + 80
    property real discRadius: modelData.size / 2 + 81
}
