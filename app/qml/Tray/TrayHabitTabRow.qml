import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// One habit of the tray panel's habits tab: the check-in ring that fills toward the daily
// target, the name, the streak and today's count. A click beside the ring opens Habits.
AbstractButton {
    id: row

    property QtObject habit
    property color habitColor
    property bool done
    property real dayProgress
    property string ringSymbol
    property string ringCount
    property string ringToolTip
    property string ringAccessibleName
    property string countText
    property int streak
    property string streakToolTip
    property string rowToolTip
    property color doneColor

    signal checkInRequested
    signal openRequested

    objectName: "trayHabitRow"
    focusPolicy: Qt.NoFocus
    leftPadding: Theme.spacingSm
    rightPadding: Theme.spacingSm
    topPadding: Theme.spacingXs
    bottomPadding: Theme.spacingXs
    hoverEnabled: true
    Accessible.name: habit ? habit.name : ""
    onClicked: openRequested()

    background: TrayHoverBackground {
        radius: Theme.radiusLg
        hovered: row.hovered
    }
    contentItem: RowLayout {
        spacing: Theme.spacingXl

        AbstractButton {
            id: ring

            objectName: "trayHabitRing"
            implicitWidth: Theme.frameTile
            implicitHeight: Theme.frameTile
            focusPolicy: Qt.StrongFocus
            hoverEnabled: true
            // Checkable, so that a screen reader reads it as a check box with its state; the
            // check-in it asks for decides the state.
            checkable: true
            checked: row.done
            onToggled: checked = Qt.binding(() => row.done)
            Accessible.name: row.ringAccessibleName
            onClicked: row.checkInRequested()
            Keys.onSpacePressed: row.checkInRequested()

            contentItem: TrayProgressRing {
                progress: row.dayProgress
                color: row.habitColor
                lineWidth: 3
                trackOpacity: 0.18
                minimumSweep: 0.001
                duration: Theme.relaxedDuration
                glyph: row.ringSymbol
                glyphSize: Theme.symbolSm
                centreText: row.ringSymbol.length === 0 ? row.ringCount : ""
            }
            background: null
            FocusRing {
                targetRadius: 15
            }
            PlainToolTip {
                visible: ring.hovered
                text: row.ringToolTip
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spacing2xs

            Text {
                Layout.fillWidth: true
                text: row.habit ? row.habit.name : ""
                textFormat: Text.PlainText
                font.pixelSize: Theme.bodySize
                font.weight: Font.Medium
                color: row.done ? Theme.secondaryTextColor : Theme.textColor
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            RowLayout {
                spacing: Theme.spacingMd

                RowLayout {
                    id: streakGroup

                    visible: row.streak >= 1
                    spacing: Theme.spacing2xs

                    SymbolIcon {
                        name: "flame.fill"
                        size: Theme.tinySize
                        color: Theme.streakColor
                    }
                    SecondaryText {
                        text: row.streak
                        font.weight: Font.DemiBold
                    }
                    HoverHandler {
                        id: streakHover
                    }
                    PlainToolTip {
                        visible: streakHover.hovered
                        text: row.streakToolTip
                    }
                }
                Text {
                    text: row.countText
                    textFormat: Text.PlainText
                    font.pixelSize: Theme.footnoteSize
                    font.weight: Font.Medium
                    color: row.done ? row.doneColor : Theme.secondaryTextColor
                }
            }
        }
    }
    PlainToolTip {
        visible: row.hovered && !ring.hovered
        text: row.rowToolTip
    }
}
