import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// One search result: its kind's icon, its title with the query marked, a line of facts, and the
// Return hint while selected. Hover and clicks go to the overlay, which keeps the selection.
Rectangle {
    id: row

    required property int resultIndex
    required property string titleBefore
    required property string titleMatch
    required property string titleAfter
    required property int iconStyle
    required property string symbol
    required property color tint
    required property bool usesAccent
    required property bool isCompleted
    required property int priority
    required property string subtitle
    required property string detailFirst
    required property string detailSecond
    required property bool isOverdue
    required property string title
    required property string spokenDescription
    property bool selected

    signal hoveredIn
    signal activated

    readonly property color tileColor: usesAccent ? Theme.accentColor : tint

    objectName: "searchResultRow"
    implicitHeight: content.implicitHeight + Theme.spacing2xl
    radius: Theme.radiusLg
    color: selected ? Theme.accentWash : "transparent"
    // The field keeps the keys; the row the arrows chose is the one a screen reader reads.
    Accessible.role: Accessible.ListItem
    Accessible.name: title
    Accessible.description: spokenDescription
    Accessible.selectable: true
    Accessible.selected: selected
    Accessible.focusable: true
    Accessible.focused: selected
    AccessibleFocus.current: selected
    Accessible.onPressAction: activated()

    HoverHandler {
        onHoveredChanged: if (hovered) row.hoveredIn()
    }
    TapHandler {
        onTapped: row.activated()
    }

    RowLayout {
        id: content

        anchors.fill: parent
        anchors.leftMargin: Theme.spacingLg
        anchors.rightMargin: Theme.spacingLg
        spacing: Theme.spacingXl

        Item {
            implicitWidth: 24
            implicitHeight: 24

            SymbolIcon {
                anchors.centerIn: parent
                visible: row.iconStyle === SearchResultsModel.Check
                name: row.symbol
                size: Theme.title3Size
                color: row.isCompleted ? Theme.tertiaryTextColor
                                       : (Theme.textColor, Theme.colorBlindFriendly, Theme.priorityColor(row.priority))
            }
            Rectangle {
                anchors.centerIn: parent
                visible: row.iconStyle === SearchResultsModel.Dot
                width: Theme.frameColourDot
                height: Theme.frameColourDot
                radius: width / 2
                color: row.tileColor
            }
            Rectangle {
                anchors.fill: parent
                visible: row.iconStyle === SearchResultsModel.Tile
                radius: Theme.radiusMd
                color: Theme.withAlpha(row.tileColor, Theme.tileOpacity)

                SymbolIcon {
                    anchors.centerIn: parent
                    name: row.symbol
                    size: Theme.subheadlineSize
                    font.weight: Font.DemiBold
                    color: row.tileColor
                }
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spacing2xs

            // The title in three runs, so the match alone is marked and nothing is read as markup.
            Item {
                Layout.fillWidth: true
                implicitHeight: titleRuns.implicitHeight
                clip: true

                Row {
                    id: titleRuns

                    Repeater {
                        model: [row.titleBefore, row.titleMatch, row.titleAfter]

                        Label {
                            required property string modelData
                            required property int index

                            text: modelData
                            textFormat: Text.PlainText
                            // The row's name reads the title whole; a run alone, or an empty one, is noise.
                            Accessible.ignored: true
                            font.pixelSize: Theme.calloutSize
                            font.weight: index === 1 ? Font.Bold : Font.Normal
                            color: index === 1 ? Theme.accentColor : Theme.textColor
                        }
                    }
                }
            }
            SecondaryText {
                Layout.fillWidth: true
                visible: row.subtitle !== ""
                text: row.subtitle
                elide: Text.ElideRight
                font.pixelSize: Theme.subheadlineSize
            }
            RowLayout {
                Layout.fillWidth: true
                visible: row.detailFirst !== "" || row.detailSecond !== ""
                spacing: Theme.spacingXs

                // Only the list's name gives way when the line is short of room; the layout puts
                // sizes on whole pixels, so its cap is rounded up, or a name that fits is cut.
                SecondaryText {
                    Layout.maximumWidth: Math.ceil(implicitWidth)
                    Layout.fillWidth: true
                    visible: row.detailFirst !== ""
                    text: row.detailFirst
                    elide: Text.ElideRight
                    font.pixelSize: Theme.subheadlineSize
                }
                Label {
                    visible: row.detailFirst !== "" && row.detailSecond !== ""
                    text: "·"
                    Accessible.ignored: true
                    font.pixelSize: Theme.subheadlineSize
                    color: Theme.tertiaryTextColor
                }
                Label {
                    Layout.minimumWidth: Math.ceil(implicitWidth)
                    visible: row.detailSecond !== ""
                    text: row.detailSecond
                    textFormat: Text.PlainText
                    // The row's description reads it.
                    Accessible.ignored: true
                    elide: Text.ElideRight
                    font.pixelSize: Theme.subheadlineSize
                    // The priority colour of "high" is the overdue red, or its colour-blind orange.
                    color: row.isOverdue ? (Theme.colorBlindFriendly, Theme.priorityColor(3)) : Theme.secondaryTextColor
                }
                Item {
                    Layout.fillWidth: true
                }
            }
        }
        SymbolIcon {
            visible: row.selected
            name: "return"
            size: Theme.footnoteSize
            font.weight: Font.DemiBold
            color: Theme.secondaryTextColor
        }
    }
}
