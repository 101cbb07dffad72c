import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// The Calendar section: a toolbar (title, mode picker, filters, refresh, paging) over the view
// of the chosen mode. A pinch or Ctrl with the wheel zooms between modes; swipes and sideways
// wheels page.
FocusScope {
    id: container

    // The month grid's position for the section's life: the month view reads and moves it, the
    // pager scrolls it and the pinch zoom reads where it stands.
    readonly property CalendarMonthScroller monthScroller: CalendarMonthScroller {}
    readonly property alias controller: controller
    // The mode views waiting for the window's next frame to be built.
    property var loadersAfterFrame: []

    function reloadMode() {
        const key = String(controller.navigation.pageKey);
        if (modeViews.shownMode === controller.modes.mode && modeViews.shownKey === key)
            return;
        const zoomed = modeViews.shownMode !== controller.modes.mode && controller.modes.lastModeChangeZoomed;
        const paged = modeViews.shownMode === controller.modes.mode;
        modeViews.shownMode = controller.modes.mode;
        modeViews.shownKey = key;
        if (!Theme.animationsEnabled)
            return;
        if (zoomed) {
            zoomIn.from = controller.modes.zoomingIn ? 0.9 : 1.08;
            zoomAnimation.restart();
        } else if (paged) {
            slideIn.from = controller.navigation.pageDirection >= 0 ? content.width * 0.25 : -content.width * 0.25;
            pageAnimation.restart();
        }
    }
    function buildLoadersAfterFrame() {
        const loaders = loadersAfterFrame;
        loadersAfterFrame = [];
        for (const loader of loaders)
            build(loader);
    }
    // A mode's first view is built once the frame that shows the toolbar's change is drawn, so the
    // click shows at once; a window that draws no frame builds it now.
    function buildAfterNextFrame(loader) {
        if (loader.active)
            return;
        const shown = container.Window.window;
        if (!shown || !shown.visible) {
            build(loader);
            return;
        }
        if (loadersAfterFrame.includes(loader))
            return;
        if (loadersAfterFrame.length === 0) {
            // Called through the view's own method, which Qt drops if the view is gone by then.
            const buildWaiting = container.buildLoadersAfterFrame;
            const run = () => {
                shown.frameSwapped.disconnect(run);
                Qt.callLater(buildWaiting);
            };
            shown.frameSwapped.connect(run);
            shown.update();
        }
        loadersAfterFrame.push(loader);
    }
    // Builds a mode's view: the one shown in the shown section at once, any other in slices
    // between frames. A view shown while its build ahead is under way has the rest of it finished
    // at once. A build is never dropped midway: its objects would be torn down in the click's
    // time, and made again later.
    function build(loader) {
        loader.asynchronous = !(container.visible && loader.isShown);
        loader.active = true;
    }
    // The mode asked for in the shown section is built at once, while a view being built ahead
    // goes on in its slices between frames.
    function buildShown(loader) {
        if (container.visible)
            build(loader);
        else
            buildAfterNextFrame(loader);
    }
    // Once the section is on screen and its view is drawn, the other modes' views are built ahead,
    // hidden, one at a time in slices between frames: a first switch to one then only shows it.
    // Until the section is first visited they wait, so a start that never opens it pays nothing.
    function buildNextAhead() {
        if (!container.visible)
            return;
        let next = null;
        for (let i = 0; i < modeLoaders.count; ++i) {
            const loader = modeLoaders.itemAt(i);
            if (!loader || (loader.active && loader.status !== Loader.Ready))
                return;
            if (!loader.active && (!next || loader.aheadOrder < next.aheadOrder))
                next = loader;
        }
        if (next)
            buildAfterNextFrame(next);
    }
    // A pop-up goes with the section it opened over, so a section's shortcut never leaves it up.
    onVisibleChanged: {
        const shown = modeLoaders.itemAt(modeViews.shownMode);
        if (visible && shown && shown.status === Loader.Loading)
            build(shown);
        buildNextAhead();
        if (!visible) {
            for (const host of [quickCreate, miniEditor]) {
                if (host.item)
                    host.item.close();
            }
        }
    }

    CalendarContainerController {
        id: controller

        objectName: "calendarController"
    }
    Connections {
        target: controller.modes

        function onModeChanged() {
            // Opened from inside the content (Return on a month's day, Escape out of the day),
            // the new mode's view takes the keys.
            modeViews.keysFollow = modeViews.activeFocus;
            Qt.callLater(container.reloadMode);
        }
    }
    Connections {
        target: controller.navigation

        function onMonthStepRequested(months) {
            if (container.monthScroller)
                container.monthScroller.step(months);
        }
        function onAnchorChanged() {
            Qt.callLater(container.reloadMode);
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.windowColor
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            objectName: "calendarToolbar"
            Layout.fillWidth: true
            implicitHeight: toolbar.implicitHeight + Theme.spacing4xl
            color: Theme.railColor
            z: 2

            RowLayout {
                id: toolbar

                anchors.fill: parent
                anchors.leftMargin: Theme.spacing3xl
                anchors.rightMargin: Theme.spacing3xl
                anchors.topMargin: Theme.spacingMd
                anchors.bottomMargin: Theme.spacingMd
                spacing: Theme.spacingXl

                BodyText {
                    objectName: "calendarTitle"
                    Layout.minimumWidth: 150
                    Layout.fillWidth: true
                    text: controller.navigation.title
                    elide: Text.ElideRight
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                    maximumLineCount: 1
                    font.pixelSize: Theme.pageTitleSize
                    font.bold: true
                    // A long day's title at a larger text size gets smaller before it is cut.
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: Theme.bodySize
                }
                SegmentedControl {
                    objectName: "calendarModePicker"
                    // Wider with larger text, so no mode's name is cut.
                    Layout.preferredWidth: Math.max(345, implicitWidth)
                    model: controller.modes.modeChoices
                    textRole: "label"
                    currentIndex: controller.modes.modeIndex
                    Accessible.name: qsTr("Calendar mode")
                    onActivated: index => controller.modes.chooseMode(index)
                }
                CalendarIconButton {
                    id: filterButton

                    objectName: "calendarFilterButton"
                    symbol: "line.3.horizontal.decrease.circle"
                    helpText: qsTr("Show / hide tasks and external events")
                    Accessible.name: qsTr("Calendar filters")
                    onClicked: filterMenu.built().popup(filterButton, 0, filterButton.height + 4)

                    // Built the first time it opens.
                    DeferredLoader {
                        id: filterMenu

                        sourceComponent: StyledMenu {
                            StyledMenuItem {
                                text: qsTr("Tasks")
                                checkable: true
                                checked: controller.filters.showTasks
                                onTriggered: controller.filters.setShowTasks(checked)
                            }
                            StyledMenuItem {
                                text: qsTr("Completed tasks")
                                checkable: true
                                checked: controller.filters.showCompleted
                                onTriggered: controller.filters.setShowCompleted(checked)
                            }
                            StyledMenuSeparator {}
                            StyledMenuItem {
                                text: qsTr("External events")
                                checkable: true
                                checked: controller.filters.showExternal
                                onTriggered: controller.filters.setShowExternal(checked)
                            }
                            StyledMenuSeparator {}
                            StyledMenuItem {
                                text: qsTr("Calendar Integrations…")
                                onTriggered: controller.filters.openIntegrations()
                            }
                        }
                    }
                }
                CalendarIconButton {
                    objectName: "calendarRefreshButton"
                    symbol: "arrow.clockwise"
                    symbolSize: Theme.symbolSm
                    enabled: !controller.filters.isSyncing
                    helpText: qsTr("Refresh external calendars")
                    Accessible.name: helpText
                    onClicked: controller.filters.refresh()

                    BusyIndicator {
                        anchors.centerIn: parent
                        width: Theme.frameCheck
                        height: Theme.frameCheck
                        running: controller.filters.isSyncing
                        visible: running
                    }
                }
                RowLayout {
                    spacing: Theme.spacingSm

                    CalendarIconButton {
                        objectName: "calendarPrevious"
                        symbol: "chevron.left"
                        symbolSize: Theme.symbolSm
                        helpText: controller.navigation.previousToolTip
                        Accessible.name: qsTr("Previous")
                        onClicked: controller.navigation.step(-1)
                    }
                    CapsuleButton {
                        objectName: "calendarToday"
                        text: qsTr("Today")
                        helpText: controller.navigation.todayToolTip
                        leftPadding: Theme.spacingLg
                        rightPadding: Theme.spacingLg
                        topPadding: Theme.spacingXs
                        bottomPadding: Theme.spacingXs
                        onClicked: controller.navigation.today()
                    }
                    CalendarIconButton {
                        objectName: "calendarNext"
                        symbol: "chevron.right"
                        symbolSize: Theme.symbolSm
                        helpText: controller.navigation.nextToolTip
                        Accessible.name: qsTr("Next")
                        onClicked: controller.navigation.step(1)
                    }
                }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: Theme.separatorColor
            z: 2
        }
        Item {
            id: content

            objectName: "calendarContent"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true

            CalendarScrollPager {
                id: pager

                anchors.fill: parent
                mode: controller.modes.mode
                onPage: direction => controller.navigation.step(direction)
                onPinch: (zoomIn, at) => {
                    const scroller = container.monthScroller;
                    controller.modes.handlePinch(zoomIn, at, content, scroller ? scroller.offset : 0,
                                           scroller ? scroller.weekStart(0) : new Date(NaN),
                                           scroller ? scroller.centerMonth() : new Date(NaN));
                }
                onScrollMonth: delta => {
                    if (container.monthScroller)
                        container.monthScroller.scrollBy(delta);
                }
            }
            // One view per mode, built ahead or the first time its mode is shown, and kept, hidden,
            // while another is: a switch back shows it as it was. A scope of its own, so that the
            // view shown takes the keys meant for the content and none that the toolbar holds.
            FocusScope {
                id: modeViews

                property int shownMode: -1
                property string shownKey
                // The keys were in the content as the mode changed: the view shown next takes them.
                property bool keysFollow: false
                // Escape left the day: the view it came back to takes them where it had them.
                property bool keysReturn: false

                objectName: "calendarModeView"
                focus: true
                width: content.width
                height: content.height
                Component.onCompleted: container.reloadMode()
                // Back from a day to the month or week it was opened from.
                Keys.onEscapePressed: event => {
                    keysReturn = true;
                    event.accepted = controller.modes.leaveDay();
                    keysReturn = event.accepted;
                }

                Repeater {
                    id: modeLoaders

                    model: [yearView, monthView, weekView, dayView, agendaView]
                    delegate: Loader {
                        required property int index
                        required property Component modelData
                        readonly property bool isShown: modeViews.shownMode === index
                        // The modes a user most often turns to first are built ahead first.
                        readonly property int aheadOrder: [4, 2, 0, 1, 3][index]

                        // The view takes the keys: where it is one stop, itself (the month grid,
                        // on its current day); coming back, on what had them in it (the week's day
                        // left for the day); else on its first control.
                        function takeKeys(comingBack) {
                            if (!item)
                                return;
                            if (item.activeFocusOnTab || comingBack) {
                                item.forceActiveFocus(Qt.TabFocusReason);
                                if (Window.activeFocusItem !== item || item.activeFocusOnTab)
                                    return;
                            }
                            if (!Commands.giveKeysToFirstControlIn(item))
                                item.forceActiveFocus(Qt.TabFocusReason);
                        }
                        // Only while they still wait in the content: a mode built late takes no
                        // keys from another section, a sheet that opened meanwhile or the toolbar
                        // control the user moved them to.
                        function takeKeysIfTheyFollow() {
                            if (!isShown || !item || !modeViews.keysFollow)
                                return;
                            modeViews.keysFollow = false;
                            if (container.visible && modeViews.activeFocus)
                                takeKeys(modeViews.keysReturn);
                            modeViews.keysReturn = false;
                        }

                        anchors.fill: parent
                        active: false
                        visible: isShown
                        focus: isShown
                        sourceComponent: modelData
                        // Built ahead, the section may make its loaders after it chose the mode.
                        onIsShownChanged: {
                            if (!isShown)
                                return;
                            container.buildShown(this);
                            Qt.callLater(takeKeysIfTheyFollow);
                        }
                        onLoaded: {
                            Qt.callLater(takeKeysIfTheyFollow);
                            container.buildNextAhead();
                        }
                        Component.onCompleted: {
                            if (isShown)
                                container.buildAfterNextFrame(this);
                        }

                        // The window's colour again, under the view: on a switch the software
                        // renderer meets the whole content as one rectangle to draw, where the
                        // view's hundreds of pieces made it merge as many small ones, each frame
                        // of a switch spending half its time on that.
                        Rectangle {
                            anchors.fill: parent
                            color: Theme.windowColor
                        }
                    }
                }
            }
            PinchHandler {
                target: null
                onActiveChanged: active ? pager.pinchBegan(centroid.position) : pager.pinchEnded()
                onActiveScaleChanged: pager.pinchScaled(activeScale)
            }
        }
    }

    ParallelAnimation {
        id: zoomAnimation

        NumberAnimation {
            id: zoomIn

            target: modeViews
            property: "scale"
            to: 1
            duration: Theme.relaxedDuration
            easing.type: Easing.OutCubic
        }
        NumberAnimation {
            target: modeViews
            property: "opacity"
            from: 0
            to: 1
            duration: Theme.standardDuration
        }
    }
    ParallelAnimation {
        id: pageAnimation

        NumberAnimation {
            id: slideIn

            target: modeViews
            property: "x"
            to: 0
            duration: Theme.standardDuration
            easing.type: Easing.InOutQuad
        }
        NumberAnimation {
            target: modeViews
            property: "opacity"
            from: 0.3
            to: 1
            duration: Theme.standardDuration
        }
    }

    Shortcut {
        sequence: controller.navigation.previousShortcut
        onActivated: controller.navigation.step(-1)
    }
    Shortcut {
        sequence: controller.navigation.nextShortcut
        onActivated: controller.navigation.step(1)
    }
    Shortcut {
        sequence: controller.navigation.todayShortcut
        onActivated: controller.navigation.today()
    }

    // A hidden mode's view keeps what it showed last: its anchor, days and day maps follow the
    // calendar again as it shows. Every mode's view is built ahead, and all of them following each
    // page and edit while hidden made a month's page over 100,000 tasks twice as slow.
    component HeldWhileHidden: Instantiator {
        id: held

        required property Item view
        required property var names

        model: names
        delegate: Component {
            Binding {
                required property string modelData

                target: held.view
                property: modelData
                value: held.view[modelData]
                when: !held.view.visible
            }
        }
    }

    Component {
        id: yearView

        CalendarYearView {
            id: year

            anchor: controller.navigation.anchor
            busyDays: controller.content.busyDays
            onPickMonth: month => controller.modes.pickMonth(month)
            onYearShown: date => controller.navigation.yearShown(date)

            HeldWhileHidden {
                view: year
                names: ["anchor", "busyDays"]
            }
        }
    }
    Component {
        id: monthView

        CalendarMonthView {
            id: month

            anchor: controller.navigation.anchor
            scroller: container.monthScroller
            tasksByDay: controller.content.tasksByDay
            externalByDay: controller.content.externalByDay
            eventPopoverController: controller.eventPopover
            title: controller.navigation.title
            onCreateRequested: (day, beside) => container.openQuickCreate(day, beside)
            onEditRequested: task => container.openMiniEditor(task)

            HeldWhileHidden {
                view: month
                names: ["anchor", "tasksByDay", "externalByDay", "title"]
            }
        }
    }
    // The week and the day mode each keep a timeline of their own.
    component ModeTimeline: CalendarTimelineView {
        id: timeline

        tasksByDay: controller.content.tasksByDay
        externalByDay: controller.content.externalByDay
        busyByDay: controller.content.busyByDay
        eventPopover: controller.eventPopover
        onDayPicked: day => controller.modes.openDay(day)
        onEditRequested: (task, beside) => container.openMiniEditor(task, beside)
        onDayListRequested: day => controller.modes.openAgenda(day)

        HeldWhileHidden {
            view: timeline
            names: ["days", "tasksByDay", "externalByDay", "busyByDay"]
        }
    }
    Component {
        id: weekView

        ModeTimeline {
            days: controller.navigation.weekDays
        }
    }
    Component {
        id: dayView

        ModeTimeline {
            days: controller.navigation.anchorDays
        }
    }
    Component {
        id: agendaView

        CalendarAgendaView {
            id: agenda

            anchor: controller.navigation.anchor
            tasksByDay: controller.content.tasksByDay
            externalByDay: controller.content.externalByDay
            busyByDay: controller.content.busyByDay
            eventPopoverController: controller.eventPopover
            onEditRequested: task => container.openMiniEditor(task)

            HeldWhileHidden {
                view: agenda
                names: ["anchor", "tasksByDay", "externalByDay", "busyByDay"]
            }
        }
    }

    // The month grid and the agenda ask for quick create and the mini editor; they open over the
    // section at the pointer, or beside the timeline's block or the day cell that asked. The editor
    // belongs to the section, so it stays open when its edit moves the task to another day.
    function openQuickCreate(day, beside) {
        rememberKeys();
        keysBeforePopup.task = null;
        const popup = quickCreate.built();
        popup.slot = day;
        const at = beside ? beside.mapToItem(container, beside.width + 4, 0) : pointer.point.position;
        popup.x = Math.max(0, Math.min(at.x, container.width - popup.width));
        popup.y = Math.max(0, Math.min(at.y, container.height - popup.height));
        popup.open();
    }
    function openMiniEditor(task, beside) {
        rememberKeys();
        keysBeforePopup.task = task;
        const popup = miniEditor.built();
        popup.task = task;
        const at = beside ? beside.mapToItem(container, beside.width + 4, 0) : pointer.point.position;
        popup.x = Math.max(0, Math.min(at.x, container.width - popup.width));
        popup.y = Math.max(0, Math.min(at.y, container.height - popup.height));
        popup.open();
    }

    // What had the keys as a pop-up opened, and how it got them: they go back there as it
    // closes, or to the view shown where that goes with its task. Not while another section
    // shows (the editor's "Open Details" went to the task).
    QtObject {
        id: keysBeforePopup

        property Item item
        property int reason: Qt.OtherFocusReason
        property bool held: false
        // The task the pop-up was about: its block, moved by the pop-up, has them next.
        property QtObject task
    }
    // Coming into the section, the keys go to the days the mode shows, not the toolbar's mode
    // picker: the arrows then walk days. A mode still being built takes them when it is ready.
    function takeKeys() {
        const shown = modeLoaders.itemAt(modeViews.shownMode);
        if (shown && shown.item) {
            shown.takeKeys(false);
        } else {
            modeViews.forceActiveFocus(Qt.OtherFocusReason);
            modeViews.keysFollow = true;
        }
        return true;
    }
    function rememberKeys() {
        const item = container.Window.activeFocusItem;
        keysBeforePopup.item = item;
        keysBeforePopup.held = item !== null;
        keysBeforePopup.reason = item && item.focusReason !== undefined ? item.focusReason : Qt.TabFocusReason;
    }
    function giveKeysBack(itemGoes) {
        if (!keysBeforePopup.held || !container.visible)
            return;
        keysBeforePopup.held = false;
        const item = keysBeforePopup.item;
        if (item && item.visible && !itemGoes) {
            item.forceActiveFocus(keysBeforePopup.reason);
            return;
        }
        const shown = modeLoaders.itemAt(modeViews.shownMode);
        const task = itemGoes ? null : keysBeforePopup.task;
        if (task && shown && shown.item && shown.item.giveKeysToTask
                && shown.item.giveKeysToTask(task, keysBeforePopup.reason))
            return;
        if (shown)
            shown.takeKeys(false);
    }

    HoverHandler {
        id: pointer
    }
    // Built the first time they open, as the section is built ahead of its first showing.
    DeferredLoader {
        id: quickCreate

        sourceComponent: CalendarQuickCreatePopup {
            hasTime: false
            onClosed: container.giveKeysBack(false)
        }
    }
    DeferredLoader {
        id: miniEditor

        sourceComponent: CalendarMiniEditorPopup {
            onClosed: container.giveKeysBack(trashedTask)
        }
    }
}
