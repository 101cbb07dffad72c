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
    // Each section's view by AppState.section, named by file so that only the section shown is
    // read and built; an unknown section shows the first, Tasks.
    readonly property var sectionViews: ["Tasks/TasksHomeView.qml", "Calendar/CalendarContainerView.qml",
        "Matrix/EisenhowerView.qml", "Focus/PomodoroView.qml", "Habits/HabitsView.qml"]
    readonly property int shownSection: sectionViews[AppState.section] ? AppState.section : 0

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
        Loader {
            id: sectionLoader

            Layout.fillWidth: true
            Layout.fillHeight: true
            source: root.sectionViews[root.shownSection]
        }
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
