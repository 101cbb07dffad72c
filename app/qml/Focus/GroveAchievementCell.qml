import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// One achievement: its symbol on a circle, its name, and its unlock date or the hint that earns it.
Rectangle {
    id: cell

    required property string name
    required property string icon
    required property bool unlocked
    required property string detail
    required property string accessibleName

    implicitHeight: row.implicitHeight + Theme.spacingLg * 2
    radius: Theme.radiusXl
    color: Theme.withAlpha(Theme.textColor, unlocked ? Theme.laneShadeOpacity : Theme.lockedShadeOpacity)
    opacity: unlocked ? 1 : 0.75
    Accessible.role: Accessible.StaticText
    Accessible.name: accessibleName

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: Theme.spacingLg
        spacing: Theme.spacingLg

        Rectangle {
            Layout.preferredWidth: 32
            Layout.preferredHeight: 32
            radius: width / 2
            color: cell.unlocked ? Theme.accentWash : Theme.faintWash

            SymbolIcon {
                anchors.centerIn: parent
                name: cell.icon
                size: Theme.symbolLg
                color: cell.unlocked ? Theme.accentColor : Theme.tertiaryTextColor
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spacing2xs

            Label {
                Layout.fillWidth: true
                text: cell.name
                elide: Text.ElideRight
                font.pixelSize: Theme.subheadlineSize
                font.weight: Font.DemiBold
                color: cell.unlocked ? Theme.textColor : Theme.secondaryTextColor
            }
            SecondaryText {
                Layout.fillWidth: true
                text: cell.detail
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
        }
    }
}
