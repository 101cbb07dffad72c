import QtQuick
import QtQuick.Controls
import Quorvale

// The context menu of a day, in a week strip or the heat map.
Menu {
    id: menu

    property bool canAdd
    property bool canRemove
    property bool offersClear

    signal adjust(int action)

    MenuItem {
        text: qsTr("Add Check-in")
        enabled: menu.canAdd
        onTriggered: menu.adjust(HabitsSection.Increment)
    }
    MenuItem {
        text: qsTr("Remove Check-in")
        enabled: menu.canRemove
        onTriggered: menu.adjust(HabitsSection.Decrement)
    }
    MenuItem {
        text: qsTr("Clear Day")
        visible: menu.offersClear
        height: visible ? implicitHeight : 0
        onTriggered: menu.adjust(HabitsSection.Clear)
    }
}
