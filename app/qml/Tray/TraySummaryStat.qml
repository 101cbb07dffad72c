import QtQuick
import QtQuick.Layouts
import Quorvale

// One figure of the focus tab's summary: a tinted symbol, the value and its label.
Rectangle {
    id: stat

    property string symbol
    property string value
    property string label
    property color tint

    implicitHeight: row.implicitHeight + Theme.spacingMd * 2
    implicitWidth: row.implicitWidth + Theme.spacingLg * 2
    radius: Theme.radiusXl
    color: Theme.faintWash
    Accessible.role: Accessible.StaticText

    RowLayout {
        id: row

        anchors.fill: parent
        anchors.leftMargin: Theme.spacingLg
        anchors.rightMargin: Theme.spacingLg
        spacing: Theme.spacingMd

        Rectangle {
            implicitWidth: 26
            implicitHeight: 26
            radius: width / 2
            color: Theme.withAlpha(stat.tint, Theme.chipOpacity)

            SymbolIcon {
                anchors.centerIn: parent
                name: stat.symbol
                size: Theme.symbolMd
                color: stat.tint
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0

            TitleText {
                text: stat.value
            }
            SecondaryText {
                text: stat.label
                font.weight: Font.Medium
            }
        }
    }
}
