import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// The tray panel's calendar tab: the next seven days' dated tasks and calendar events under a
// header per day, at most 340 high. The list is one Tab stop; Return opens the current entry's day.
ColumnLayout {
    id: tab

    required property TrayCalendarController controller

    objectName: "trayCalendarTab"
    spacing: 0

    Item {
        implicitHeight: 12
    }
    RowLayout {
        objectName: "trayCalendarEmpty"
        Layout.fillWidth: true
        Layout.leftMargin: Theme.spacingXs
        Layout.rightMargin: Theme.spacingXs
        Layout.topMargin: Theme.spacingXs
        Layout.bottomMargin: Theme.spacingXs
        visible: tab.controller.isEmpty
        spacing: Theme.spacingMd

        SymbolIcon {
            name: "calendar"
            size: Theme.bodySize
            color: Theme.secondaryTextColor
        }
        SecondaryText {
            Layout.fillWidth: true
            text: qsTr("No events in the next 7 days")
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            font.pixelSize: Theme.subheadlineSize
        }
    }
    ListView {
        id: list

        objectName: "trayAgenda"
        Layout.fillWidth: true
        Layout.preferredHeight: Math.max(1, Math.min(340, contentHeight + 4))
        visible: !tab.controller.isEmpty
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
            tab.controller.open(currentItem.record)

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
            readonly property var record: model.object

            width: ListView.view.width
            sourceComponent: isHeader ? dayHeader : agendaRow

            Component {
                id: dayHeader

                RowLayout {
                    spacing: Theme.spacingSm

                    Text {
                        Layout.fillWidth: true
                        topPadding: rowLoader.index > 0 ? Theme.spacingXl : 0
                        bottomPadding: Theme.spacingXs
                        leftPadding: Theme.spacingSm
                        text: rowLoader.model.sectionTitle
                        textFormat: Text.PlainText
                        font.pixelSize: Theme.captionSize
                        font.weight: Font.DemiBold
                        font.letterSpacing: 0.6
                        color: rowLoader.model.sectionTint
                        Accessible.role: Accessible.Heading
                        Accessible.name: text
                    }
                    // A crowded day lists its first entries; the rest are in the calendar. The list
                    // stays one Tab stop: by keyboard, any entry of the day opens the same day.
                    AbstractButton {
                        id: moreLink

                        objectName: "trayAgendaMore"
                        Layout.alignment: Qt.AlignBottom
                        Layout.rightMargin: Theme.spacingSm
                        visible: rowLoader.model.sectionCount > 0
                        focusPolicy: Qt.NoFocus
                        hoverEnabled: true
                        text: tab.controller.moreText(rowLoader.model.sectionCount)
                        Accessible.name: text
                        onClicked: tab.controller.openDay(rowLoader.model.sectionId)
                        contentItem: Text {
                            bottomPadding: Theme.spacingXs
                            text: moreLink.text
                            textFormat: Text.PlainText
                            font.pixelSize: Theme.captionSize
                            font.weight: Font.Medium
                            font.underline: moreLink.hovered
                            color: Theme.accentColor
                        }
                    }
                }
            }
            Component {
                id: agendaRow

                AgendaRow {
                    title: rowLoader.model.title
                    timeText: rowLoader.model.timeText
                    dotColor: rowLoader.model.dotColor
                    isPast: rowLoader.model.isPast
                    Accessible.name: rowLoader.model.accessibleLabel
                    current: list.activeFocus && list.currentIndex === rowLoader.index
                    onClicked: tab.controller.open(rowLoader.record)
                }
            }
        }
    }
    Item {
        implicitHeight: 12
    }
}
