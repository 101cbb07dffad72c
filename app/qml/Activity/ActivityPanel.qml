import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// The feed itself: a header with the filter menu and close button, then the entries grouped by
// day under headers that stay pinned while their day scrolls.
Rectangle {
    id: panel

    width: 340
    color: Theme.raisedColor
    Keys.onEscapePressed: ActivityFeed.close()

    Rectangle {
        width: 1
        height: parent.height
        color: Theme.withAlpha(Theme.textColor, Theme.neutralFillOpacity)
    }

    // Clicks on the panel stay on the panel.
    TapHandler {}

    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: 1
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spacing3xl
            Layout.rightMargin: Theme.spacing3xl
            Layout.topMargin: Theme.spacingXl
            Layout.bottomMargin: Theme.spacingXl
            spacing: Theme.spacingMd

            TitleText {
                text: qsTr("Activity")
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Item {
                Layout.fillWidth: true
            }
            IconButton {
                id: filterButton

                objectName: "activityFilterButton"
                frame: 24
                symbol: ActivityFeed.isFilterActive ? "line.3.horizontal.decrease.circle.fill"
                                                    : "line.3.horizontal.decrease.circle"
                symbolSize: Theme.headlineSize
                symbolColor: ActivityFeed.isFilterActive ? Theme.accentColor : Theme.secondaryTextColor
                tooltip: qsTr("Filter activity")
                onClicked: filterMenu.popup(filterButton, 0, filterButton.height)

                StyledMenu {
                    id: filterMenu

                    StyledMenuItem {
                        text: qsTr("Show")
                        enabled: false
                    }
                    Repeater {
                        model: ActivityFeed.filterChoices

                        SymbolMenuItem {
                            required property var modelData
                            required property int index
                            text: modelData.label
                            symbol: ActivityFeed.filter === index ? "checkmark" : modelData.symbol
                            onTriggered: ActivityFeed.filter = index
                        }
                    }
                    StyledMenuSeparator {}
                    StyledMenuItem {
                        text: qsTr("Shared activity only")
                        checkable: true
                        checked: ActivityFeed.partnerOnly
                        onTriggered: ActivityFeed.partnerOnly = checked
                    }
                }
            }
            IconButton {
                frame: 24
                symbol: "xmark"
                symbolSize: Theme.subheadlineSize
                tooltip: qsTr("Close (Esc)")
                Accessible.name: qsTr("Close activity")
                onClicked: ActivityFeed.close()
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: Theme.separatorColor
        }
        PinnedHeaderFrame {
            id: feedFrame

            visible: feed.count > 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            headerHeight: pinnedDay.visible ? pinnedDay.height : 0

            PlainListView {
                id: feed

                objectName: "activityFeed"
                anchors.fill: parent
                bottomMargin: Theme.spacingXl
                model: ActivityFeed
                section.property: "dayTitle"
                section.labelPositioning: ViewSection.InlineLabels
                section.delegate: ActivityDayHeader {
                    required property string section
                    width: ListView.view.width
                    title: section
                }
                delegate: ActivityFeedRow {
                    width: ListView.view.width
                }
                ScrollBar.vertical: ScrollBar {}
            }
            // The day at the feed's top stays in sight while its entries pass. The list's own
            // pinned label can't be used: Qt 6.4 gives a section label its day once, so the
            // pinned one kept the day it was made for.
            ActivityDayHeader {
                id: pinnedDay

                parent: feedFrame
                pinned: true
                width: feed.width
                visible: feed.currentSection !== ""
                title: feed.currentSection
            }
        }
        ColumnLayout {
            visible: feed.count === 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.leftMargin: Theme.spacing7xl
            Layout.rightMargin: Theme.spacing7xl
            spacing: Theme.spacingLg

            Item {
                Layout.fillHeight: true
            }
            SymbolIcon {
                Layout.alignment: Qt.AlignHCenter
                name: ActivityFeed.isFilterActive ? "line.3.horizontal.decrease.circle" : "clock.arrow.circlepath"
                size: Theme.heroSize
                font.weight: Font.Light
                color: Theme.tertiaryTextColor
            }
            SecondaryText {
                Layout.alignment: Qt.AlignHCenter
                text: ActivityFeed.emptyTitle
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                font.pixelSize: Theme.calloutSize
                font.weight: Font.DemiBold
            }
            Text {
                Layout.fillWidth: true
                text: ActivityFeed.emptyMessage
                textFormat: Text.PlainText
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: Theme.subheadlineSize
                color: Theme.tertiaryTextColor
            }
            Item {
                Layout.fillHeight: true
            }
        }
    }
}
