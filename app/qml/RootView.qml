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
            sourceComponent: [tasks, calendar, matrix, pomodoro, habits][AppState.section] ?? tasks
        }
    }

    Component {
        id: tasks
        TasksHomeView {}
    }
    Component {
        id: calendar
        CalendarContainerView {}
    }
    Component {
        id: matrix
        EisenhowerView {}
    }
    Component {
        id: pomodoro
        PomodoroView {}
    }
    Component {
        id: habits
        HabitsView {}
    }

    // Made afresh at each opening, so every search starts empty.
    Loader {
        anchors.fill: parent
        active: AppState.searchPresented
        sourceComponent: SearchOverlay {}
    }
    // Search's second key; in the task list Ctrl+K completes the selected task instead.
    Shortcut {
        sequence: "Ctrl+K"
        enabled: sectionLoader.sourceComponent !== tasks
        onActivated: Commands.search()
    }

    ActivityOverlay {
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.right: parent.right
    }

    SettingsView {}

    Loader {
        id: onboardingHost

        objectName: "onboardingHost"
        anchors.fill: parent
        active: root.needsOnboarding
        sourceComponent: OnboardingSheet {
            accent: Theme.accentColor
            textScale: Theme.textScale
            reduceMotion: !Theme.animationsEnabled
        }
    }

    StoreRecoveryAlert {
        objectName: "storeRecoveryAlert"
    }

    UnsavedChangesAlert {
        objectName: "unsavedChangesAlert"
    }
}
