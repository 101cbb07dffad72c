import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// The Focus section: the grove's header with its points and tabs, and the page of the chosen tab.
Rectangle {
    id: section

    color: Theme.windowColor

    PomodoroController {
        id: frame
        appState: AppState
    }
    Component.onCompleted: frame.shown()

    // The shop is built when first opened.
    DeferredLoader {
        id: shopHost

        objectName: "groveShopHost"
        sourceComponent: GroveShopSheet {
            objectName: "groveShop"
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spacing6xl
            Layout.rightMargin: Theme.spacing6xl
            Layout.topMargin: Theme.spacingXl
            Layout.bottomMargin: Theme.spacingXl
            spacing: Theme.spacing2xl

            // Plain text, as a Label would read only as a label.
            TitleText {
                text: qsTr("Grove")
                font.pixelSize: Theme.largeTitleSize
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            // Here the chip is a button that opens the shop, for the keys and a reader too.
            GrovePointsChip {
                objectName: "pointsButton"
                points: frame.points
                helpText: qsTr("Points earned by finishing focus sessions. Click to open the shop")
                activeFocusOnTab: true
                Accessible.role: Accessible.Button
                Accessible.description: qsTr("Opens the plant shop")
                Accessible.onPressAction: shopHost.built().open()
                Keys.onReturnPressed: shopHost.built().open()
                Keys.onEnterPressed: shopHost.built().open()
                Keys.onSpacePressed: shopHost.built().open()
                TapHandler {
                    onTapped: shopHost.built().open()
                }
                FocusRing {}
            }
            Item {
                Layout.fillWidth: true
            }
            SegmentedControl {
                objectName: "groveSections"
                Layout.preferredWidth: Math.max(320, implicitWidth)
                model: frame.tabTitles
                currentIndex: frame.tab
                onActivated: index => frame.tab = index
                Accessible.name: qsTr("Grove section")
            }
            Item {
                Layout.fillWidth: true
            }
            GroveIconButton {
                symbol: "bag"
                helpText: qsTr("Plant shop")
                onClicked: shopHost.built().open()
            }
            GroveIconButton {
                symbol: "gearshape"
                helpText: qsTr("Focus settings")
                onClicked: frame.openSettings()
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: Theme.separatorColor
        }
        StackLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            currentIndex: frame.tab

            // A tab's page is built when it is first shown, then kept.
            DeferredLoader {
                needed: frame.tab === PomodoroController.TimerTab
                sourceComponent: GroveTimerView {
                    onOpenShop: shopHost.built().open()
                }
            }
            DeferredLoader {
                needed: frame.tab === PomodoroController.GroveTab
                sourceComponent: GroveGardenView {
                    onOpenShop: shopHost.built().open()
                }
            }
            DeferredLoader {
                needed: frame.tab === PomodoroController.StatsTab
                sourceComponent: GroveStatsView {}
            }
        }
    }
}
