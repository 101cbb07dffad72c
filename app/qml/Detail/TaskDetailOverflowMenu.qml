import QtQuick
import QtQuick.Controls
import Quorvale

// "More": focus, won't do, sharing, who takes it, duplicate, move, copy title and delete.
IconButton {
    id: more

    readonly property QtObject task: TaskDetail.task

    objectName: "overflowButton"
    symbol: "ellipsis"
    symbolSize: Theme.symbolMd
    tooltip: qsTr("More")
    Accessible.name: qsTr("More actions")
    onClicked: menu.popup(more, 0, more.height)

    MenuLoader {
        id: menu

        sourceComponent: StyledMenu {
            objectName: "overflowMenu"

            SymbolMenuItem {
                text: qsTr("Start Focus Session")
                symbol: "timer"
                onTriggered: TaskDetail.estimate.startFocus()
            }
            SymbolMenuItem {
                text: qsTr("Won't Do")
                symbol: "circle.slash"
                visible: more.task !== null && !more.task.isCompleted
                height: visible ? implicitHeight : 0
                onTriggered: TaskDetail.completion.markWontDo()
            }
            StyledMenuSeparator {}
            SymbolMenuItem {
                text: TaskDetail.sharing.sharedListLine
                symbol: "person.2.fill"
                visible: TaskDetail.sharing.listIsShared
                height: visible ? implicitHeight : 0
                enabled: false
            }
            StyledMenuItem {
                text: qsTr("Share")
                checkable: true
                checked: more.task !== null && more.task.isShared
                visible: TaskDetail.sharing.offersShareSwitch
                height: visible ? implicitHeight : 0
                onTriggered: TaskDetail.sharing.setShared(checked)
            }
            StyledMenuItem {
                text: qsTr("Show as Busy")
                checkable: true
                checked: more.task !== null && more.task.sharesAvailability
                visible: TaskDetail.sharing.offersBusySwitch
                height: visible ? implicitHeight : 0
                onTriggered: TaskDetail.sharing.setShowsAsBusy(checked)
            }
            StyledMenu {
                title: qsTr("Taken By")

                Repeater {
                    model: TaskDetail.sharing.assigneeChoices

                    SymbolMenuItem {
                        required property var modelData
                        text: modelData.label
                        symbol: modelData.symbol
                        onTriggered: TaskDetail.sharing.assign(modelData.value)
                    }
                }
            }
            StyledMenuSeparator {}
            SymbolMenuItem {
                text: qsTr("Duplicate")
                symbol: "plus.square.on.square"
                onTriggered: TaskDetail.actions.duplicate()
            }
            StyledMenu {
                title: qsTr("Move to List")

                Repeater {
                    model: TaskDetail.listRow.choices

                    SymbolMenuItem {
                        required property var modelData
                        text: modelData.label
                        symbol: modelData.symbol
                        onTriggered: TaskDetail.listRow.moveTo(modelData.value)
                    }
                }
            }
            SymbolMenuItem {
                text: qsTr("Copy Title")
                symbol: "doc.on.doc"
                onTriggered: TaskDetail.actions.copyTitle()
            }
            StyledMenuSeparator {}
            TaskDeleteMenuItem {
                task: more.task
                onTriggered: TaskDetail.actions.deleteTask()
            }
        }
    }
}
