import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// The tray panel's tasks tab: the scope switcher with its count, the quick-add field and the
// scope's open tasks (at most 30 rows, 300 high). The list is one Tab stop: the arrow keys move
// its current row, Space ticks it off and Return opens it.
ColumnLayout {
    id: tab

    required property TrayTasksController controller

    objectName: "trayTasksTab"
    spacing: Theme.spacingLg

    Item {
        implicitHeight: 2
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.spacingSm

        AbstractButton {
            id: scopeButton

            objectName: "trayScopeButton"
            Layout.fillWidth: true
            Layout.maximumWidth: implicitWidth
            focusPolicy: Qt.StrongFocus
            Accessible.name: tab.controller.scopeTitle
            Accessible.role: Accessible.ButtonMenu
            onClicked: scopeMenu.popup(scopeButton, 0, scopeButton.height)

            contentItem: RowLayout {
                spacing: Theme.spacingXs

                TitleText {
                    Layout.fillWidth: true
                    text: tab.controller.scopeTitle
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                    elide: Text.ElideRight
                }
                SymbolIcon {
                    name: "chevron.down"
                    size: Theme.captionSize
                    color: Theme.secondaryTextColor
                }
            }
            FocusRing {}

            StyledMenu {
                id: scopeMenu

                objectName: "trayScopeMenu"

                Instantiator {
                    model: tab.controller.scopeChoices
                    delegate: SymbolMenuItem {
                        required property var modelData
                        text: modelData.label
                        symbol: modelData.symbol
                        onTriggered: tab.controller.chooseScope(modelData.value)
                    }
                    onObjectAdded: (index, object) => scopeMenu.insertItem(index, object)
                    onObjectRemoved: (index, object) => scopeMenu.removeItem(object)
                }
                StyledMenuSeparator {
                    visible: tab.controller.listChoices.length > 0
                    height: visible ? implicitHeight : 0
                }
                Instantiator {
                    model: tab.controller.listChoices
                    delegate: SymbolMenuItem {
                        required property var modelData
                        text: modelData.label
                        symbol: modelData.symbol
                        onTriggered: tab.controller.chooseScope(modelData.value)
                    }
                    onObjectAdded: (index, object) => scopeMenu.insertItem(tab.controller.scopeChoices.length + 1 + index, object)
                    onObjectRemoved: (index, object) => scopeMenu.removeItem(object)
                }
            }
        }
        Item {
            Layout.fillWidth: true
            Layout.minimumWidth: 6
        }
        TrayCountBadge {
            visible: tab.controller.count > 0
            text: tab.controller.count
        }
    }
    TrayQuickAddField {
        Layout.fillWidth: true
    }
    ListView {
        id: list

        objectName: "trayTaskList"
        Layout.fillWidth: true
        Layout.preferredHeight: Math.max(1, Math.min(300, contentHeight + 4))
        visible: tab.controller.count > 0
        topMargin: Theme.spacing2xs
        bottomMargin: Theme.spacing2xs
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        activeFocusOnTab: true
        keyNavigationEnabled: false
        currentIndex: -1
        model: tab.controller.rows
        ScrollBar.vertical: ScrollBar {}
        onActiveFocusChanged: if (activeFocus && currentIndex < 0)
            moveCurrent(1)
        Keys.onUpPressed: moveCurrent(-1)
        Keys.onDownPressed: moveCurrent(1)
        Keys.onReturnPressed: if (currentItem)
            tab.controller.open(currentItem.task)
        Keys.onSpacePressed: if (currentItem)
            tab.controller.toggle(currentItem.task)

        // Steps over the group headers.
        function moveCurrent(step) {
            let index = currentIndex;
            do {
                index += step;
            } while (index >= 0 && index < count && itemAtIndex(index) && itemAtIndex(index).isHeader)
            if (index >= 0 && index < count)
                currentIndex = index;
        }

        delegate: Loader {
            id: rowLoader

            required property var model
            required property int index
            readonly property bool isHeader: model.isHeader
            readonly property var task: model.object

            width: ListView.view.width
            sourceComponent: isHeader ? headerRow : taskRow

            Component {
                id: headerRow

                RowLayout {
                    spacing: Theme.spacingSm

                    Item {
                        implicitWidth: 0
                    }
                    Text {
                        Layout.topMargin: Theme.spacingXs
                        text: rowLoader.model.sectionTitle
                        textFormat: Text.PlainText
                        font.pixelSize: Theme.captionSize
                        font.weight: Font.DemiBold
                        font.letterSpacing: 0.6
                        color: rowLoader.model.sectionID === "overdue" ? Theme.destructiveColor : Theme.secondaryTextColor
                        Accessible.role: Accessible.Heading
                        Accessible.name: text
                    }
                    Text {
                        Layout.topMargin: Theme.spacingXs
                        text: rowLoader.model.sectionCount
                        textFormat: Text.PlainText
                        font.pixelSize: Theme.captionSize
                        font.weight: Font.DemiBold
                        color: rowLoader.model.sectionID === "overdue"
                               ? Theme.withAlpha(Theme.destructiveColor, Theme.strongOpacity) : Theme.tertiaryTextColor
                    }
                    Item {
                        Layout.fillWidth: true
                    }
                }
            }
            Component {
                id: taskRow

                TrayTaskRow {
                    task: rowLoader.model.object
                    title: rowLoader.model.title
                    toggleSymbol: rowLoader.model.toggleSymbol
                    toggleColor: rowLoader.model.toggleColor
                    titleColor: rowLoader.model.titleColor
                    timeText: rowLoader.model.timeText
                    timeColor: rowLoader.model.timeColor
                    toggleName: rowLoader.model.toggleName
                    spokenDescription: rowLoader.model.spokenDescription
                    current: list.activeFocus && list.currentIndex === rowLoader.index
                    onToggleRequested: tab.controller.toggle(task)
                    onOpenRequested: tab.controller.open(task)
                }
            }
        }
    }
    AbstractButton {
        id: moreButton

        objectName: "trayTasksMore"
        Layout.fillWidth: true
        visible: tab.controller.overflow > 0
        leftPadding: Theme.spacingSm
        rightPadding: Theme.spacingSm
        topPadding: Theme.spacingXs
        bottomPadding: Theme.spacingXs
        focusPolicy: Qt.StrongFocus
        Accessible.name: text
        text: tab.controller.overflowText
        onClicked: tab.controller.openScope()

        contentItem: Text {
            text: moreButton.text
            textFormat: Text.PlainText
            font.pixelSize: Theme.subheadlineSize
            font.weight: Font.Medium
            color: Theme.accentColor
        }
        FocusRing {}
        PlainToolTip {
            visible: moreButton.hovered
            text: qsTr("Open in Quorvale")
        }
    }
    RowLayout {
        objectName: "trayTasksEmpty"
        Layout.fillWidth: true
        Layout.margins: Theme.spacingXs
        Layout.topMargin: Theme.spacingXs
        Layout.bottomMargin: Theme.spacingXs
        visible: tab.controller.count === 0
        spacing: Theme.spacingMd

        SymbolIcon {
            name: "checkmark.seal.fill"
            size: Theme.bodySize
            color: Theme.successColor
        }
        SecondaryText {
            Layout.fillWidth: true
            text: tab.controller.emptyText
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            font.pixelSize: Theme.subheadlineSize
        }
    }
    Item {
        implicitHeight: 2
    }
}
