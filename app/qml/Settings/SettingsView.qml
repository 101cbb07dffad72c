import QtQuick
import Quorvale

PlaceholderSheet {
    symbol: "gearshape"
    title: qsTr("Settings")
    description: qsTr("General, appearance, notifications, calendar, focus, integrations, sync, privacy and data.")
    onDismissed: Commands.closeSettings()

    Connections {
        target: AppState

        function onSettingsPresentedChanged() {
            if (AppState.settingsPresented)
                open()
            else
                close()
        }
    }
}
