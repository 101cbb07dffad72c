import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// The content of every main window: the icon rail, the current section, the overlays and
// sheets.
Item {
    id: root

    required property ActivityBadge activityBadge
    // The onboarding sheet's host shows it while this holds.
    readonly property bool needsOnboarding: FirstRun.needed
    // Each section's view by AppState.section, named by file so that only the sections visited
    // are read and built; an unknown section shows the first, Tasks.
    readonly property var sectionViews: ["Tasks/TasksHomeView.qml", "Calendar/CalendarContainerView.qml",
        "Matrix/EisenhowerView.qml", "Focus/PomodoroView.qml", "Habits/HabitsView.qml"]
    readonly property int shownSection: sectionViews[AppState.section] ? AppState.section : 0
    // Set a moment after the window opens, once its first frames are drawn.
    property bool startSettled: false

    // A section is built on its first visit and then kept: hidden, it draws nothing and takes no
    // input, and a return to it shows it at once. One prepared ahead is built, hidden, once the
    // start has settled, so that its first visit only shows it.
    component SectionHost: DeferredLoader {
        required property int section
        property bool preparedAhead: false
        readonly property bool shown: section === root.shownSection

        objectName: "sectionHost"
        anchors.fill: parent
        needed: shown || (preparedAhead && root.startSettled)
        // Hidden, it is built in slices between frames; shown, what is left is finished at once.
        asynchronous: !shown
        visible: shown
        source: root.sectionViews[section]
        // A screen reader says the section's name as the keys enter it.
        Accessible.role: Accessible.Pane
        Accessible.name: Sections.titleOf(section)
        // The keys follow to the section shown, unless they are on the rail's button that showed
        // it or the section took them itself. A section's shortcut pressed on another rail button
        // takes them along, so a reader hears where they went.
        onVisibleChanged: {
            const keys = Window.activeFocusItem
            if (visible && !activeFocus && !(keys instanceof RailButton && keys.section === section))
                takeKeys();
        }

        // A section that knows where its work is (the calendar's days) takes them itself.
        function takeKeys() {
            if (item && item.takeKeys && item.takeKeys())
                return;
            if (!Commands.giveKeysToFirstControlIn(this))
                forceActiveFocus(Qt.OtherFocusReason);
        }
    }

    // Past the first-run sheet, the keys go to the section it opened to, once the sheet has
    // given the window back.
    function keysToShownSection() {
        const hosts = sectionHosts.children;
        for (let i = 0; i < hosts.length; ++i) {
            if (hosts[i].shown)
                hosts[i].takeKeys();
        }
    }
    onNeedsOnboardingChanged: {
        if (!needsOnboarding)
            Qt.callLater(keysToShownSection);
    }
    // A window past the first run takes the keys into its section once it first comes forward,
    // unless they went somewhere already: a reader hears the window's name, then where they are.
    // They were nowhere, and only the window was heard.
    function keysToStart() {
        const keys = Window.activeFocusItem;
        if (!needsOnboarding && (keys === null || keys === Window.contentItem || keys === root.parent))
            keysToShownSection();
    }
    readonly property bool windowActive: Window.active
    property bool keysStarted: false
    onWindowActiveChanged: {
        if (windowActive && !keysStarted) {
            keysStarted = true;
            // After the window's own news, which a reader hears first.
            Qt.callLater(keysToStart);
        }
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        IconRail {
            Layout.fillHeight: true
            activityBadge: root.activityBadge
        }
        Rectangle {
            Layout.fillHeight: true
            implicitWidth: 1
            color: Theme.separatorColor
        }
        // One host per section, declared one by one so that each view is found among the
        // window's objects.
        Item {
            id: sectionHosts

            Layout.fillWidth: true
            Layout.fillHeight: true

            SectionHost {
                section: 0
            }
            // The calendar's first view is the dearest to build: a month of crowded days.
            SectionHost {
                section: 1
                preparedAhead: true
            }
            SectionHost {
                section: 2
            }
            SectionHost {
                section: 3
            }
            SectionHost {
                section: 4
            }
        }
    }

    Timer {
        interval: 500
        running: true
        onTriggered: root.startSettled = true
    }

    // Made afresh at each opening, so every search starts empty.
    Loader {
        anchors.fill: parent
        active: AppState.searchPresented
        source: "Search/SearchOverlay.qml"
    }
    DeferredLoader {
        anchors.fill: parent
        needed: AppState.activityPresented
        source: "Activity/ActivityOverlay.qml"
    }

    DeferredLoader {
        needed: AppState.settingsPresented
        source: "Settings/SettingsView.qml"
    }

    // By file: a window past onboarding never reads the sheet.
    Loader {
        id: onboardingHost

        objectName: "onboardingHost"
        anchors.fill: parent
        active: root.needsOnboarding
        source: "Onboarding/OnboardingSheet.qml"
    }

    // The alerts are built the first time they are wanted.
    DeferredLoader {
        objectName: "storeRecoveryAlertHost"
        needed: ApplicationShell.storeRecoveryPresented
        source: "Shell/StoreRecoveryAlert.qml"
    }

    DeferredLoader {
        objectName: "unsavedChangesAlertHost"
        needed: SaveFailure.quitConfirmationPresented
        source: "Shell/UnsavedChangesAlert.qml"
    }
}
