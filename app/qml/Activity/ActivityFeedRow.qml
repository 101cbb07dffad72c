import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// One entry of the feed: who, what happened to which item, and when. A task entry opens its task;
// when that task is gone the row shakes instead.
ItemDelegate {
    id: row

    required property int index
    required property string displayTitle
    required property string detailLine
    required property string symbol
    required property color symbolColor
    required property bool hasAuthor
    required property string authorName
    required property string authorInitials
    required property var authorColor
    required property string relativeTime
    required property string timeTooltip
    required property bool isNavigable
    required property string accessibilityText
    property real shakes: 0

    leftPadding: Theme.spacing3xl
    rightPadding: Theme.spacing3xl
    topPadding: Theme.spacingMd
    bottomPadding: Theme.spacingMd
    hoverEnabled: isNavigable
    Accessible.role: isNavigable ? Accessible.Button : Accessible.StaticText
    Accessible.name: accessibilityText
    PlainToolTip {
        visible: row.isNavigable && row.hovered
        text: qsTr("Open task")
    }
    onClicked: {
        if (!isNavigable || ActivityFeed.navigate(index))
            return
        if (Theme.animationsEnabled)
            shakes += 1
    }
    transform: Translate { x: 4 * Math.sin(3 * Math.PI * row.shakes) }
    Behavior on shakes {
        NumberAnimation { duration: Theme.slowDuration; easing.type: Easing.OutElastic }
    }

    background: Rectangle {
        x: 8
        width: parent.width - 16
        height: parent.height
        radius: Theme.radiusMd
        color: row.hovered && row.isNavigable ? Theme.accentWash : "transparent"
    }
    contentItem: RowLayout {
        spacing: Theme.spacingLg

        AvatarDot {
            Layout.alignment: Qt.AlignTop
            size: 24
            initials: row.authorInitials
            placeholder: ""
            known: row.hasAuthor
            personColor: row.hasAuthor ? row.authorColor : Theme.secondaryTextColor
            PlainToolTip {
                visible: avatarHover.hovered
                text: row.authorName
            }
            HoverHandler {
                id: avatarHover
            }
            SymbolIcon {
                anchors.centerIn: parent
                visible: !row.hasAuthor
                name: "gearshape.fill"
                size: Theme.captionSize
                color: Theme.withAlpha(Theme.onAccentColor, Theme.softTextOpacity)
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spacing2xs

            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spacingSm

                SymbolIcon {
                    Layout.preferredWidth: 15
                    name: row.symbol
                    size: Theme.subheadlineSize
                    font.weight: Font.DemiBold
                    color: row.symbolColor
                }
                BodyText {
                    Layout.fillWidth: true
                    text: row.displayTitle
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font.weight: Font.Medium
                }
            }
            SecondaryText {
                Layout.fillWidth: true
                text: row.detailLine
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.pixelSize: Theme.subheadlineSize
            }
        }
        Text {
            Layout.alignment: Qt.AlignTop
            Layout.leftMargin: Theme.spacingSm
            text: row.relativeTime
            textFormat: Text.PlainText
            font.pixelSize: Theme.captionSize
            color: Theme.tertiaryTextColor
            PlainToolTip {
                visible: stampHover.hovered
                text: row.timeTooltip
            }
            HoverHandler {
                id: stampHover
            }
        }
    }
}
