import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// The tray panel's habits tab: today's habits with their check-in rings (at most 8), how many
// are done, and the way to the Habits section.
ColumnLayout {
    id: tab

    required property TrayHabitsController controller

    objectName: "trayHabitsTab"
    spacing: Theme.spacingLg

    Item {
        implicitHeight: 2
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.spacingSm

        TraySectionHeader {
            text: tab.controller.title
        }
        Item {
            Layout.fillWidth: true
        }
        TrayCountBadge {
            visible: tab.controller.total > 0
            text: tab.controller.badgeText
            textColor: tab.controller.allDone ? Theme.successColor : Theme.secondaryTextColor
            fill: tab.controller.allDone ? Theme.withAlpha(Theme.successColor, Theme.badgeOpacity)
                                         : Theme.withAlpha(Theme.textColor, Theme.neutralFillOpacity)
            Accessible.name: tab.controller.badgeAccessibleName
        }
    }
    ColumnLayout {
        Layout.fillWidth: true
        visible: tab.controller.total > 0
        spacing: Theme.spacing2xs

        Repeater {
            model: tab.controller.rows

            delegate: TrayHabitTabRow {
                required property var model

                Layout.fillWidth: true
                habit: model.object
                habitColor: model.habitColor
                done: model.done
                dayProgress: model.dayProgress
                ringSymbol: model.ringSymbol
                ringCount: model.ringCount
                ringToolTip: model.ringToolTip
                ringAccessibleName: model.ringAccessibleName
                countText: model.countText
                streak: model.streak
                streakToolTip: model.streakToolTip
                rowToolTip: model.rowToolTip
                doneColor: Theme.successColor
                onCheckInRequested: tab.controller.checkIn(habit)
                onOpenRequested: tab.controller.openHabits()
            }
        }
        AbstractButton {
            id: moreButton

            Layout.fillWidth: true
            visible: tab.controller.hiddenCount > 0
            leftPadding: Theme.spacingSm
            rightPadding: Theme.spacingSm
            topPadding: Theme.spacingXs
            bottomPadding: Theme.spacingXs
            focusPolicy: Qt.StrongFocus
            text: tab.controller.moreText
            Accessible.name: text
            onClicked: tab.controller.openHabits()

            contentItem: Text {
                text: moreButton.text
                textFormat: Text.PlainText
                font.pixelSize: Theme.subheadlineSize
                font.weight: Font.Medium
                color: Theme.accentColor
            }
            FocusRing {}
            PlainToolTip {
                visible: moreButton.hovered
                text: qsTr("Open Habits in Quorvale")
            }
        }
    }
    RowLayout {
        objectName: "trayHabitsEmpty"
        Layout.fillWidth: true
        Layout.leftMargin: Theme.spacingXs
        Layout.rightMargin: Theme.spacingXs
        Layout.topMargin: Theme.spacingXs
        Layout.bottomMargin: Theme.spacingXs
        visible: tab.controller.total === 0
        spacing: Theme.spacingMd

        SymbolIcon {
            name: "leaf.fill"
            size: Theme.bodySize
            color: Theme.successColor
        }
        SecondaryText {
            Layout.fillWidth: true
            text: qsTr("No habits scheduled today")
            font.pixelSize: Theme.subheadlineSize
        }
    }
    Item {
        implicitHeight: 2
    }
}
