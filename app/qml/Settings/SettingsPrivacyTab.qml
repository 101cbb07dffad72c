import QtQuick
import QtQuick.Layouts
import Quorvale

// Stands in for the Privacy & Sharing tab of the settings sheet until it is built.
ColumnLayout {
    spacing: 18

    SettingsSection {
        SettingsRow {
            title: qsTr("Privacy & Sharing")
            subtitle: qsTr("These settings are still to come.")
            systemImage: "lock.shield"
        }
    }
}
