import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// The settings sheet over the main window: the rail of tabs on the left; on the right the tab's
// title with the close button above the tab. The tab shown lives in AppState, so the sheet opens
// where it was left; every control writes its setting at once, so closing saves nothing.
StyledDialog {
    id: sheet

    // The view of each tab by its raw value; the integrations page fills the area on its own.
    readonly property var tabViews: ({
            "general": generalTab,
            "appearance": appearanceTab,
            "notifications": notificationsTab,
            "calendar": calendarTab,
            "focus": focusTab,
            "integrations": integrationsTab,
            "sync": syncTab,
            "privacy": privacyTab,
            "data": dataTab,
            "about": aboutTab
        })

    objectName: "settingsSheet"
    // A rail widened for larger text widens the sheet, not at the tab's expense.
    width: Math.min(780 + railPane.width - 206, parent ? parent.width - 40 : 780)
    // Never taller than the window, whose tab then scrolls.
    height: Math.min(560, parent ? parent.height - 40 : 560)
    padding: 0
    closePolicy: Popup.CloseOnEscape
    Component.onCompleted: {
        if (AppState.settingsPresented)
            open();
    }
    // The rail takes the keys, on the tab the sheet shows; a reader, which hears only that tab,
    // is told the sheet and its page first.
    onOpened: {
        openingNotice.text = qsTr("Settings, %1 page").arg(SettingsSheet.currentTitle);
        rail.forceActiveFocus(Qt.TabFocusReason);
    }
    onClosed: {
        openingNotice.text = "";
        SettingsSheet.close();
    }

    Connections {
        target: AppState

        function onSettingsPresentedChanged() {
            if (AppState.settingsPresented)
                sheet.open();
            else
                sheet.close();
        }
    }

    AccessibleSheet.name: qsTr("Settings")

    background: Rectangle {
        radius: Theme.radius2xl
        color: Theme.windowColor
        border.color: Theme.separatorColor
    }

    contentItem: RowLayout {
        spacing: 0

        // The rail's own colour, with its right-hand corners squared against the divider; as
        // wide as its longest title needs, so none is cut at a larger text size.
        Rectangle {
            id: railPane

            Layout.preferredWidth: Math.max(206, rail.implicitWidth + 20)
            Layout.fillHeight: true
            Layout.margins: 1
            Layout.rightMargin: 0
            radius: Theme.radiusXl
            color: Theme.railColor

            Rectangle {
                anchors.right: parent.right
                width: parent.radius
                height: parent.height
                color: parent.color
            }
            ColumnLayout {
                id: rail

                // A click chooses a tab without the ring, which the keys bring back.
                property bool ringHidden: false

                objectName: "settingsRail"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: Theme.spacingLg
                spacing: Theme.spacing2xs
                activeFocusOnTab: true
                Accessible.role: Accessible.PageTabList
                Accessible.name: qsTr("Settings")
                Keys.onUpPressed: {
                    ringHidden = false;
                    SettingsSheet.moveCurrent(-1);
                }
                Keys.onDownPressed: {
                    ringHidden = false;
                    SettingsSheet.moveCurrent(1);
                }
                // Home and End go to the rail's ends, as in any tab list.
                Keys.onPressed: event => {
                    if (event.key !== Qt.Key_Home && event.key !== Qt.Key_End)
                        return;
                    ringHidden = false;
                    SettingsSheet.moveCurrent(event.key === Qt.Key_End ? SettingsSheet.tabs.length
                                                                        : -SettingsSheet.tabs.length);
                    event.accepted = true;
                }
                onActiveFocusChanged: {
                    if (!activeFocus)
                        ringHidden = false;
                }

                Repeater {
                    model: SettingsSheet.tabs

                    SettingsNavItem {
                        required property var modelData

                        Layout.fillWidth: true
                        choice: modelData
                        keyboardCurrent: rail.activeFocus && !rail.ringHidden && modelData.isCurrent
                        readerCurrent: rail.activeFocus && modelData.isCurrent
                        onClicked: {
                            rail.ringHidden = true;
                            SettingsSheet.choose(modelData.value);
                        }
                    }
                }
            }
        }
        Rectangle {
            Layout.preferredWidth: 1
            Layout.fillHeight: true
            color: Theme.separatorColor
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0

            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: Theme.spacing5xl
                Layout.rightMargin: Theme.spacing5xl
                Layout.topMargin: Theme.spacing2xl
                Layout.bottomMargin: Theme.spacing2xl

                AccessibleNotice {
                    id: openingNotice

                    objectName: "settingsOpeningNotice"
                }
                TitleText {
                    objectName: "settingsTitle"
                    Layout.fillWidth: true
                    text: SettingsSheet.currentTitle
                    elide: Text.ElideRight
                    font.pixelSize: Theme.title3Size
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                AbstractButton {
                    id: closeButton

                    objectName: "settingsCloseButton"
                    implicitWidth: Theme.frameIconButton
                    implicitHeight: Theme.frameIconButton
                    hoverEnabled: true
                    focusPolicy: Qt.StrongFocus
                    Accessible.name: qsTr("Close Settings")
                    onClicked: SettingsSheet.close()
                    PlainToolTip {
                        visible: closeButton.hovered
                        text: qsTr("Close Settings")
                    }

                    contentItem: SymbolIcon {
                        name: "xmark"
                        size: Theme.symbolSm
                        color: Theme.secondaryTextColor
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                    background: Rectangle {
                        radius: width / 2
                        color: closeButton.hovered ? Theme.withAlpha(Theme.textColor, Theme.restingTintOpacity) : Theme.hoverWash
                    }
                    FocusRing {}
                }
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 1
                color: Theme.separatorColor
            }
            Loader {
                id: content

                Layout.fillWidth: true
                Layout.fillHeight: true
                sourceComponent: SettingsSheet.scrolls ? scrolledTab : integrationsTab

                Connections {
                    target: SettingsSheet

                    function onCurrentTabChanged() {
                        if (Theme.animationsEnabled)
                            fadeIn.restart();
                    }
                }
                NumberAnimation {
                    id: fadeIn

                    target: content
                    property: "opacity"
                    from: 0
                    to: 1
                    duration: Theme.standardDuration
                    easing.type: Easing.InOutQuad
                }
            }
        }
    }

    Component {
        id: scrolledTab

        ScrollView {
            id: scroller

            objectName: "settingsScroller"
            contentWidth: availableWidth
            contentHeight: tabContent.height + 40
            clip: true

            FocusScroller {
                flickable: scroller.contentItem
            }
            // Each tab opens at its top.
            Connections {
                target: SettingsSheet

                function onCurrentTabChanged() {
                    scroller.contentItem.contentY = 0;
                }
            }
            Loader {
                id: tabContent

                objectName: "settingsTabContent"
                x: 20
                y: 20
                width: scroller.availableWidth - 40
                height: item ? item.implicitHeight : 0
                sourceComponent: sheet.tabViews[SettingsSheet.currentTab]
            }
        }
    }
    Component {
        id: generalTab

        SettingsGeneralTab {}
    }
    Component {
        id: appearanceTab

        SettingsAppearanceTab {}
    }
    Component {
        id: notificationsTab

        SettingsNotificationsTab {}
    }
    Component {
        id: calendarTab

        SettingsCalendarTab {}
    }
    Component {
        id: focusTab

        SettingsFocusTab {}
    }
    Component {
        id: integrationsTab

        CalendarIntegrationsPane {
            objectName: "settingsIntegrationsTab"
            controller: SettingsSheet.integrations
        }
    }
    Component {
        id: syncTab

        SettingsSyncTab {}
    }
    Component {
        id: privacyTab

        SettingsPrivacyTab {}
    }
    Component {
        id: dataTab

        SettingsDataTab {}
    }
    Component {
        id: aboutTab

        SettingsAboutTab {}
    }
}
