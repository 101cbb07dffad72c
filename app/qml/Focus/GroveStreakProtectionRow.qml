import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// The streak shields held, the days they have covered and the rule by which they are spent.
GroveCard {
    id: card

    required property GroveAchievementsController awards

    padding: Theme.spacing3xl
    Accessible.role: Accessible.StaticText
    Accessible.name: awards.protectionAccessibleName

    RowLayout {
        width: parent.width
        spacing: Theme.spacing2xl

        SymbolIcon {
            Layout.preferredWidth: 34
            name: "shield.lefthalf.filled"
            size: Theme.symbolXl
            color: Theme.accentColor
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spacingXs

            Label {
                text: qsTr("Streak Protection")
                font.pixelSize: Theme.bodySize
                font.weight: Font.DemiBold
            }
            SecondaryText {
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                text: qsTr("Miss a day and a token is spent automatically to keep your streak going. Get more in the Grove Shop.")
                font.pixelSize: Theme.subheadlineSize
            }
            Label {
                visible: text.length > 0
                text: card.awards.usedLine
                font.pixelSize: Theme.footnoteSize
                color: Theme.tertiaryTextColor
            }
        }
        ColumnLayout {
            Layout.leftMargin: Theme.spacingMd
            spacing: 1

            Label {
                objectName: "shieldTokenCount"
                Layout.alignment: Qt.AlignHCenter
                text: card.awards.tokens
                font.pixelSize: Theme.largeTitleSize
                font.weight: Font.DemiBold
            }
            CaptionText {
                Layout.alignment: Qt.AlignHCenter
                text: card.awards.tokenUnit
            }
        }
    }
}
