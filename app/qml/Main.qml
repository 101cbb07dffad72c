import QtQuick
import QtQuick.Controls
import Quorvale

ApplicationWindow {
    id: window

    required property ActivityBadge activityBadge

    width: 1280
    height: 800
    minimumWidth: 1000
    minimumHeight: 640
    title: "Quorvale"
    color: Theme.windowColor
    font.pixelSize: Theme.bodySize

    // The application palette follows the theme too, but an ApplicationWindow keeps the palette
    // it started with, so the window binds its own.
    palette {
        window: Theme.windowColor
        windowText: Theme.textColor
        base: Theme.raisedColor
        alternateBase: Theme.railColor
        text: Theme.textColor
        button: Theme.raisedColor
        buttonText: Theme.textColor
        highlight: Theme.accentColor
        highlightedText: Theme.onAccentColor
        link: Theme.accentColor
        mid: Theme.separatorColor
        placeholderText: Theme.secondaryTextColor
        toolTipBase: Theme.raisedColor
        toolTipText: Theme.textColor
    }

    menuBar: AppMenuBar {
        onCloseWindowRequested: window.close()
        onAboutRequested: about.built().open()
    }
    header: SaveFailureBanner {}

    RootView {
        anchors.fill: parent
        activityBadge: window.activityBadge
    }

    DeferredLoader {
        id: about

        objectName: "aboutDialogHost"
        source: "AboutDialog.qml"
    }
}
