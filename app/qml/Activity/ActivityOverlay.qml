import QtQuick
import QtQuick.Controls
import Quorvale

// The activity feed over the window: a dimming backdrop that closes it on a click, and the panel
// sliding in from the trailing edge. Draws nothing while the feed is closed.
Item {
    id: overlay

    readonly property bool presented: AppState.activityPresented
    // Follows presented once built, so that the panel slides in even when it is built to open.
    property bool shown: false

    Component.onCompleted: {
        shown = Qt.binding(() => presented);
        takeKeys();
    }
    onPresentedChanged: takeKeys()

    // The panel takes the keys however the feed was opened, so Escape closes it even after a
    // click on the rail left the focus on the button.
    function takeKeys() {
        if (presented)
            panel.forceActiveFocus();
    }

    // Its loader fills the window; the backdrop covers all of it.
    visible: presented || slide.running

    Rectangle {
        objectName: "activityBackdrop"
        anchors.fill: parent
        color: Theme.scrimColor
        opacity: overlay.shown ? 0.18 : 0
        Behavior on opacity {
            enabled: Theme.animationsEnabled
            NumberAnimation { duration: Theme.standardDuration }
        }
        Accessible.role: Accessible.Button
        Accessible.name: qsTr("Close activity")
        Accessible.onPressAction: ActivityFeed.close()

        TapHandler {
            enabled: overlay.presented
            onTapped: ActivityFeed.close()
        }
    }

    ActivityPanel {
        id: panel

        height: parent.height
        x: overlay.shown ? overlay.width - width : overlay.width
        Behavior on x {
            enabled: Theme.animationsEnabled
            NumberAnimation {
                id: slide
                duration: Theme.relaxedDuration
                easing.type: Easing.OutCubic
            }
        }
        focus: overlay.presented
    }
}
