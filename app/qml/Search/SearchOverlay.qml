import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// The search over the whole window: a dimmed backdrop and a panel with one field, the results by
// section, and the keys that move through them. Made afresh for each opening.
FocusScope {
    id: overlay

    property bool appeared: false

    objectName: "searchOverlay"
    focus: true
    Accessible.role: Accessible.Dialog
    Accessible.name: qsTr("Search")
    AccessibleSheet.modal: true

    Component.onCompleted: {
        field.forceActiveFocus();
        appeared = true;
    }

    SearchOverlayController {
        id: search
    }

    Rectangle {
        objectName: "searchBackdrop"
        anchors.fill: parent
        Accessible.role: Accessible.Button
        Accessible.name: qsTr("Close search")
        Accessible.onPressAction: search.close()
        color: Theme.scrimColor
        opacity: overlay.appeared ? 0.25 : 0

        Behavior on opacity {
            enabled: Theme.animationsEnabled

            NumberAnimation {
                duration: Theme.standardDuration
            }
        }
        TapHandler {
            onTapped: search.close()
        }
    }

    // A soft shadow below the panel.
    Rectangle {
        x: panel.x - 1
        y: panel.y + 5
        width: panel.width + 2
        height: panel.height + 2
        radius: Theme.radius2xl
        color: Theme.withAlpha(Theme.scrimColor, Theme.isDark ? Theme.scrimOpacity : Theme.restingTintOpacity)
        opacity: panel.opacity
        scale: panel.scale
    }

    FocusScope {
        id: panel

        objectName: "searchPanel"
        width: Math.min(560, overlay.width - 48)
        height: panelColumn.implicitHeight
        x: (overlay.width - width) / 2
        y: Math.max(72, overlay.height * 0.16)
        focus: true
        scale: overlay.appeared ? 1 : 0.97
        opacity: overlay.appeared ? 1 : 0

        Behavior on scale {
            enabled: Theme.animationsEnabled

            NumberAnimation {
                duration: Theme.standardDuration
                easing.type: Easing.OutCubic
            }
        }
        Behavior on opacity {
            enabled: Theme.animationsEnabled

            NumberAnimation {
                duration: Theme.standardDuration
            }
        }

        Keys.onUpPressed: search.moveSelection(-1)
        Keys.onDownPressed: search.moveSelection(1)
        Keys.onEscapePressed: search.escape()

        Rectangle {
            anchors.fill: parent
            radius: Theme.radius2xl
            color: Theme.raisedColor
            border.color: Theme.borderColor
            Accessible.role: Accessible.Dialog
            Accessible.name: qsTr("Search")

            // Clicks inside the panel never reach the backdrop.
            TapHandler {}
        }

        ColumnLayout {
            id: panelColumn

            width: parent.width
            spacing: 0

            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: Theme.spacing4xl
                Layout.rightMargin: Theme.spacing4xl
                Layout.topMargin: Theme.spacing3xl
                Layout.bottomMargin: Theme.spacing3xl
                spacing: Theme.spacingXl

                SymbolIcon {
                    name: "magnifyingglass"
                    size: Theme.title2Size
                    font.weight: Font.Medium
                    color: Theme.secondaryTextColor
                }
                TextField {
                    id: field

                    objectName: "searchField"
                    Layout.fillWidth: true
                    focus: true
                    text: search.query
                    placeholderText: qsTr("Search tasks, events, habits, filters…")
                    placeholderTextColor: Theme.secondaryTextColor
                    font.pixelSize: Theme.titleSize
                    color: Theme.textColor
                    selectionColor: Theme.accentColor
                    selectedTextColor: Theme.onAccentColor
                    leftPadding: 0
                    rightPadding: 0
                    background: Item {}
                    Accessible.name: qsTr("Search everything")
                    onTextEdited: search.query = text
                    onAccepted: search.activate()
                    Keys.onUpPressed: search.moveSelection(-1)
                    Keys.onDownPressed: search.moveSelection(1)
                    Keys.onEscapePressed: search.escape()
                }
                AbstractButton {
                    id: clearButton

                    objectName: "searchClearButton"
                    visible: search.query !== ""
                    implicitWidth: Theme.frameFieldButton
                    implicitHeight: Theme.frameFieldButton
                    hoverEnabled: true
                    Accessible.name: qsTr("Clear search")
                    onClicked: {
                        search.query = "";
                        field.forceActiveFocus();
                    }
                    PlainToolTip {
                        visible: clearButton.hovered
                        text: qsTr("Clear")
                    }

                    FocusRing {}

                    contentItem: SymbolIcon {
                        name: "xmark.circle.fill"
                        size: Theme.headlineSize
                        color: Theme.tertiaryTextColor
                    }
                    background: Item {}
                }
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 1
                color: Theme.separatorColor
            }

            PlainListView {
                id: resultsList

                objectName: "searchResults"
                Layout.fillWidth: true
                visible: search.content === SearchOverlayController.Results
                implicitHeight: Math.min(contentHeight + topMargin + bottomMargin, 430)
                topMargin: Theme.spacingSm
                bottomMargin: Theme.spacingSm
                leftMargin: Theme.spacingMd
                rightMargin: Theme.spacingMd
                spacing: Theme.spacing2xs
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                // The results change with every key: rows made ahead of the view are made
                // asynchronously, and a narrower list cancels them past its end.
                cacheBuffer: 0
                model: search.results
                ScrollBar.vertical: ScrollBar {}

                delegate: Loader {
                    id: entry

                    required property var model
                    required property bool isHeader

                    width: ListView.view.width - ListView.view.leftMargin - ListView.view.rightMargin
                    sourceComponent: isHeader ? headerComponent : rowComponent

                    Component {
                        id: headerComponent

                        SearchSectionHeader {
                            title: entry.model.title
                        }
                    }
                    Component {
                        id: rowComponent

                        SearchResultRow {
                            resultIndex: entry.model.resultIndex
                            titleBefore: entry.model.titleBefore
                            titleMatch: entry.model.titleMatch
                            titleAfter: entry.model.titleAfter
                            iconStyle: entry.model.iconStyle
                            symbol: entry.model.symbol
                            tint: entry.model.tint
                            usesAccent: entry.model.usesAccent
                            isCompleted: entry.model.isCompleted
                            priority: entry.model.priority
                            subtitle: entry.model.subtitle
                            detailFirst: entry.model.detailFirst
                            detailSecond: entry.model.detailSecond
                            isOverdue: entry.model.isOverdue
                            title: entry.model.title
                            spokenDescription: entry.model.spokenDescription
                            selected: resultIndex === search.selectedIndex
                            onHoveredIn: search.hoverResult(resultIndex)
                            onActivated: search.activateResult(resultIndex)
                        }
                    }
                }

                Connections {
                    target: search

                    function onSelectedIndexChanged() {
                        if (search.selectedRow >= 0)
                            resultsList.positionViewAtIndex(search.selectedRow, ListView.Contain);
                    }
                }
            }

            // The keys the list answers to.
            Rectangle {
                Layout.fillWidth: true
                visible: resultsList.visible
                implicitHeight: 1
                color: Theme.separatorColor
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: Theme.spacing3xl
                Layout.rightMargin: Theme.spacing3xl
                Layout.topMargin: Theme.spacingMd
                Layout.bottomMargin: Theme.spacingMd
                visible: resultsList.visible
                spacing: Theme.spacing3xl

                Repeater {
                    model: search.keyHints

                    RowLayout {
                        required property var modelData

                        spacing: Theme.spacingXs

                        Label {
                            text: parent.modelData.detail
                            textFormat: Text.PlainText
                            // The key's name, not its glyph.
                            Accessible.name: parent.modelData.accessibleName
                            font.pixelSize: Theme.footnoteSize
                            font.weight: Font.DemiBold
                            color: Theme.secondaryTextColor
                            leftPadding: Theme.spacingXs
                            rightPadding: Theme.spacingXs
                            topPadding: 1
                            bottomPadding: 1
                            background: Rectangle {
                                radius: Theme.radiusSm
                                color: Theme.faintWash
                            }
                        }
                        Label {
                            text: parent.modelData.label
                            textFormat: Text.PlainText
                            font.pixelSize: Theme.footnoteSize
                            color: Theme.secondaryTextColor
                        }
                    }
                }
                Item {
                    Layout.fillWidth: true
                }
            }

            ColumnLayout {
                objectName: "searchEmptyState"
                Layout.fillWidth: true
                Layout.topMargin: Theme.spacing8xl
                Layout.bottomMargin: Theme.spacing8xl
                Layout.leftMargin: Theme.spacing6xl
                Layout.rightMargin: Theme.spacing6xl
                visible: search.content === SearchOverlayController.Prompt
                         || search.content === SearchOverlayController.NoResults
                spacing: Theme.spacingMd

                SymbolIcon {
                    Layout.alignment: Qt.AlignHCenter
                    name: "magnifyingglass"
                    size: Theme.displaySize
                    font.weight: Font.Light
                    color: Theme.tertiaryTextColor
                }
                SecondaryText {
                    Layout.fillWidth: true
                    text: search.emptyMessage
                    Accessible.name: text
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                    font.pixelSize: Theme.calloutSize
                }
            }

            ColumnLayout {
                objectName: "searchConfirmation"
                Layout.fillWidth: true
                Layout.topMargin: Theme.spacing8xl
                Layout.bottomMargin: Theme.spacing8xl
                Layout.leftMargin: Theme.spacing6xl
                Layout.rightMargin: Theme.spacing6xl
                visible: search.content === SearchOverlayController.Confirmation
                spacing: Theme.spacingMd

                SymbolIcon {
                    Layout.alignment: Qt.AlignHCenter
                    name: "checkmark.circle.fill"
                    size: Theme.largeSymbolSize
                    color: Theme.accentColor
                }
                TitleText {
                    Layout.alignment: Qt.AlignHCenter
                    text: qsTr("Added to Inbox")
                    font.pixelSize: Theme.calloutSize
                }
                SecondaryText {
                    Layout.fillWidth: true
                    text: search.confirmation
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    font.pixelSize: Theme.bodySize
                }
            }
        }
    }
}
