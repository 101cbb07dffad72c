import QtQuick
import QtQuick.Controls
import Quorvale

// The context menu of a day, in a week strip or the heat map.
StyledMenu {
    id: menu

    property bool canAdd
    property bool canRemove
    property bool offersClear

    signal adjust(int action)

    StyledMenuItem {
        text: qsTr("Add Check-in")
        enabled: menu.canAdd
        onTriggered: menu.adjust(HabitsSection.Increment)
    }
    StyledMenuItem {
        text: qsTr("Remove Check-in")
        enabled: menu.canRemove
        onTriggered: menu.adjust(HabitsSection.Decrement)
    }
    StyledMenuItem {
        text: qsTr("Clear Day")
        visible: menu.offersClear
        height: visible ? implicitHeight : 0
        onTriggered: menu.adjust(HabitsSection.Clear)
    }
}
