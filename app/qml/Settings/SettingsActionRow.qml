import QtQuick
import QtQuick.Layouts
import Quorvale

// A settings row whose control is one small button.
SettingsRow {
    id: row

    property string buttonText
    property string buttonHelp
    property bool destructive: false

    signal activated

    describesControls: true

    CapsuleButton {
        objectName: row.objectName.length > 0 ? row.objectName + "Button" : ""
        text: row.buttonText
        helpText: row.buttonHelp
        tint: row.destructive ? Theme.destructiveColor : Theme.accentColor
        leftPadding: Theme.spacingXl
        rightPadding: Theme.spacingXl
        topPadding: Theme.spacingXs
        bottomPadding: Theme.spacingXs
        Accessible.description: row.help.length > 0 ? row.title + ". " + row.help : row.title
        onClicked: row.activated()
    }
}
