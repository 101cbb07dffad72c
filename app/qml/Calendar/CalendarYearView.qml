import QtQuick
import QtQuick.Controls
import Quorvale

// The year mode: 21 years around the current one, each a title over twelve small months. A click
// on a month opens it; a year scrolled to the top becomes the anchor's year, and an anchor from
// elsewhere scrolls to its year.
FocusScope {
    id: view

    required property date anchor
    // The days that hold a task or an event (MarkedDays).
    property var busyDays

    // The first day of the clicked month.
    signal pickMonth(date month)
    // The first instant of a year that scrolled to the top.
    signal yearShown(date year)

    objectName: "calendarYearView"

    CalendarYearViewController {
        id: yearController

        anchor: view.anchor
        onYearShown: year => view.yearShown(year)
        onPositionChanged: if (list.ready && !list.following) list.show(position, Theme.animationsEnabled)
    }

    PlainListView {
        id: list

        // The list moves to the controller's position: its own scrolling does not report.
        property bool following: false
        property bool ready: false
        // Whether the years have been laid out with their months built.
        property bool laidOut: false

        function show(index, animated) {
            following = true;
            const from = contentY;
            positionViewAtIndex(index, ListView.Beginning);
            const to = contentY;
            if (animated && from !== to) {
                contentY = from;
                glide.to = to;
                glide.restart();
            } else {
                following = false;
            }
        }

        objectName: "yearList"
        anchors.fill: parent
        clip: true
        model: yearController.years
        spacing: Theme.spacing8xl
        topMargin: Theme.spacing4xl
        bottomMargin: Theme.spacing8xl
        leftMargin: Theme.spacing7xl
        rightMargin: Theme.spacing7xl
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {
            policy: ScrollBar.AlwaysOn
        }
        // The year at the top, or -1 between two.
        function topIndex() {
            return indexAt(contentX + leftMargin, contentY + topMargin);
        }

        onContentYChanged: {
            if (following)
                return;
            const top = topIndex();
            if (top >= 0)
                yearController.position = top;
        }
        // Laid out while hidden (built ahead, or the text grew while another mode showed), the
        // list can rest on another year than its own: it goes back to it as it shows.
        onVisibleChanged: {
            const top = topIndex();
            if (visible && ready && !following && top >= 0 && top !== yearController.position)
                show(yearController.position, false);
        }
        Component.onCompleted: {
            show(yearController.position, false);
            ready = true;
        }
        // Built shown (its mode clicked before it was built ahead), the list lays its years out
        // again as their months are built, after it moved to its year, and came to rest on the
        // year before. Once that layout is done, before the frame is drawn, it goes back to its
        // year. Built ahead while another mode shows, it waits until it shows: moving then would
        // move the anchor the shown mode reads.
        Connections {
            target: list.Window.window
            enabled: list.ready && !list.laidOut && list.visible

            function onAfterAnimating() {
                list.laidOut = true;
                if (!list.following && list.topIndex() !== yearController.position)
                    list.show(yearController.position, false);
            }
        }

        delegate: CalendarYearBlock {
            required property date modelData

            width: list.width - list.leftMargin - list.rightMargin
            yearAnchor: modelData
            controller: yearController
            busyDays: view.busyDays
            // The list lays out the earliest years before it moves to the anchor's: they wait
            // with their months unbuilt, so only the years it stops at build theirs.
            monthsShown: list.ready
            onPickMonth: month => view.pickMonth(month)
        }

        NumberAnimation {
            id: glide

            target: list
            property: "contentY"
            duration: Theme.standardDuration
            easing.type: Easing.InOutQuad
            onStopped: list.following = false
        }
    }
}
