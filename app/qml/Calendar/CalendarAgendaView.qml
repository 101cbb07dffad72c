import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// The agenda mode: the days from the anchor's on that hold anything, each under a header pinned
// while its rows pass, its all-day items as chips and its timed items as rows by start. Reaching
// the end lists 30 more days, up to the maximum horizon.
FocusScope {
    id: view

    required property date anchor
    // The calendar's day maps of tasks, imported events and partners' busy blocks.
    property var tasksByDay
    property var externalByDay
    property var busyByDay
    property int maxHorizon: 365
    required property ExternalEventPopoverController eventPopoverController
    // The timed rows' column of start times; the all-day chips and the fold row start past it,
    // where the rows' colour bars stand.
    readonly property int timeColumnWidth: 58
    readonly property int barInset: Theme.spacingXl + timeColumnWidth

    // A click on a task's chip or row: edit it.
    signal editRequested(QtObject task)

    objectName: "calendarAgendaView"

    onAnchorChanged: list.positionViewAtBeginning()

    CalendarAgendaController {
        id: agendaController

        anchor: view.anchor
        tasksByDay: view.tasksByDay
        externalByDay: view.externalByDay
        busyByDay: view.busyByDay
        maxHorizon: view.maxHorizon
        // Once the list has laid out the rows that came, went or moved to another day.
        onRevisionChanged: Qt.callLater(list.relayout)
    }

    PinnedHeaderFrame {
        anchors.fill: parent
        visible: !agendaController.isEmpty
        headerHeight: pinnedHeader.visible ? pinnedHeader.height : 0

        ListView {
            id: list

            // The day whose rows are at the list's top, which the pinned header names.
            property string pinnedSection

            objectName: "agendaList"
            anchors.fill: parent
            // A stop while its arrows have a row to walk: with all-day items alone, the keys go to
            // their chips, and while nothing is listed, to the empty state in its place.
            activeFocusOnTab: agendaController.hasItemRows
            focus: agendaController.hasItemRows
            // The arrows walk the rows that list an item, over the days' headers.
            keyNavigationEnabled: false
            Keys.onUpPressed: currentIndex = agendaController.nextItemRow(currentIndex, -1)
            Keys.onDownPressed: currentIndex = agendaController.nextItemRow(currentIndex, 1)
            currentIndex: -1
            bottomMargin: Theme.spacing6xl
            boundsBehavior: Flickable.StopAtBounds
            model: agendaController.rows
            ScrollBar.vertical: ScrollBar {}
            // The keys' row stays below the pinned header.
            highlightRangeMode: ListView.ApplyRange
            preferredHighlightBegin: pinnedHeader.height
            preferredHighlightEnd: height

            function pinTopSection() {
                const top = itemAtIndex(indexAt(width / 2, contentY + 1));
                if (top)
                    pinnedSection = top.model.sectionId;
                else if (count === 0)
                    pinnedSection = "";
            }
            function relayout() {
                forceLayout();
                pinTopSection();
            }
            // Reaching the end of the list, or a list too short to scroll, lists more days.
            function loadMoreAtEnd() {
                if (atYEnd && agendaController.canLoadMore)
                    agendaController.loadMore();
            }

            onAtYEndChanged: loadMoreAtEnd()
            onContentYChanged: pinTopSection()
            // The keys arrive on the first item, which a reader then reads; also when they came
            // before the rows, as at the window's start, where they showed on no row.
            function keysToFirstItem() {
                if (activeFocus && currentIndex < 0)
                    currentIndex = agendaController.nextItemRow(-1, 1);
            }
            onActiveFocusChanged: keysToFirstItem()
            onCountChanged: keysToFirstItem()
            // The list has laid its rows out: the header is pinned in the frame that first shows
            // them, not in a second one.
            onContentHeightChanged: {
                pinTopSection();
                Qt.callLater(loadMoreAtEnd);
            }
            Keys.onReturnPressed: if (currentItem) currentItem.activate()
            Keys.onEnterPressed: if (currentItem) currentItem.activate()

            delegate: Loader {
                id: rowLoader

                required property var model
                required property int index

                function activate() {
                    if (item && item.activate)
                        item.activate();
                }

                width: list.width
                // A row whose item is still being made, in slices while the agenda is built hidden,
                // stands as high as a timed row: at no height, the list took it for none and went on
                // making rows, a thousand and more over a large store.
                height: item ? item.implicitHeight : 40
                sourceComponent: model.isHeader ? chipsComponent : model.foldCount > 0 ? foldComponent : timedComponent

                Component {
                    id: chipsComponent

                    // The day's header over its all-day items. The header is the row's own, not one of
                    // the list's section labels, which Qt 6.4 gives their day once: after a move they
                    // named a day whose rows had gone elsewhere.
                    Item {
                        implicitHeight: dayHeader.height
                                        + (rowLoader.model.sectionCount > 0 ? chips.implicitHeight + Theme.spacing2xl : Theme.spacingMd)

                        AgendaDayHeader {
                            id: dayHeader

                            width: parent.width
                            section: rowLoader.model.sectionId
                            agenda: agendaController
                        }
                        Flow {
                            id: chips

                            anchors.left: parent.left
                            anchors.right: parent.right
                            anchors.top: dayHeader.bottom
                            anchors.topMargin: Theme.spacingMd
                            anchors.leftMargin: view.barInset
                            anchors.rightMargin: Theme.spacing4xl
                            spacing: Theme.spacingSm

                            Repeater {
                                model: agendaController.allDayItems(rowLoader.model.sectionId)

                                AgendaAllDayChip {
                                    required property QtObject object

                                    item: object
                                    agenda: agendaController
                                    eventPopoverController: view.eventPopoverController
                                    onEditRequested: task => view.editRequested(task)
                                }
                            }
                            AgendaMoreButton {
                                readonly property int folded: {
                                    agendaController.revision;
                                    return agendaController.allDayFoldCount(rowLoader.model.sectionId);
                                }

                                visible: folded > 0
                                text: agendaController.moreText(folded)
                                onClicked: agendaController.showMore(rowLoader.model.sectionId)
                            }
                        }
                    }
                }
                Component {
                    id: foldComponent

                    // The timed items of a crowded day that are not listed yet.
                    Item {
                        function activate() {
                            agendaController.showMore(rowLoader.model.sectionId);
                        }

                        implicitHeight: foldButton.implicitHeight + Theme.spacingLg

                        AgendaMoreButton {
                            id: foldButton

                            objectName: "agendaFoldRow"
                            anchors.left: parent.left
                            anchors.leftMargin: view.barInset
                            anchors.verticalCenter: parent.verticalCenter
                            text: agendaController.moreText(rowLoader.model.foldCount)
                            focusPolicy: Qt.NoFocus
                            current: list.activeFocus && list.currentIndex === rowLoader.index
                            onClicked: parent.activate()
                        }
                    }
                }
                Component {
                    id: timedComponent

                    AgendaTimedRow {
                        item: rowLoader.model.object
                        timeLabel: rowLoader.model.timeLabel
                        timeColumnWidth: view.timeColumnWidth
                        section: rowLoader.model.sectionId
                        agenda: agendaController
                        eventPopoverController: view.eventPopoverController
                        current: list.activeFocus && list.currentIndex === rowLoader.index
                        onEditRequested: task => view.editRequested(task)
                    }
                }
            }
        }
    }
    // The day at the list's top stays in sight while its rows pass.
    AgendaDayHeader {
        id: pinnedHeader

        pinned: true
        width: list.width
        visible: !agendaController.isEmpty && list.pinnedSection !== ""
        section: list.pinnedSection
        agenda: agendaController
    }

    // Where the keys stand while nothing is listed, in the list's place, so a reader hears that
    // nothing is scheduled: they were on the hidden list, which said nothing.
    ColumnLayout {
        id: emptyState

        objectName: "agendaEmptyState"
        visible: agendaController.isEmpty
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width - Theme.spacing6xl * 2, 320)
        anchors.top: parent.top
        anchors.topMargin: 80
        spacing: Theme.spacingLg
        focus: agendaController.isEmpty
        activeFocusOnTab: true
        Accessible.role: Accessible.StaticText
        Accessible.name: emptyTitle.text
        Accessible.description: emptyMessage.text
        Accessible.focusable: true

        SymbolIcon {
            Layout.alignment: Qt.AlignHCenter
            name: "calendar.day.timeline.left"
            size: Theme.heroSize
            font.weight: Font.Light
            color: Theme.tertiaryTextColor
        }
        SecondaryText {
            id: emptyTitle

            // Read with the empty state's own node.
            Accessible.ignored: true
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("Nothing scheduled")
            font.pixelSize: Theme.calloutSize
            font.weight: Font.Medium
        }
        Label {
            id: emptyMessage

            Accessible.ignored: true
            Layout.alignment: Qt.AlignHCenter
            Layout.fillWidth: true
            text: agendaController.emptyMessage
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: Theme.subheadlineSize
            color: Theme.tertiaryTextColor
        }
    }
    FocusRing {
        target: emptyState
    }
}
