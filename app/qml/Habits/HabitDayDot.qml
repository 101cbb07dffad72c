import QtQuick
import QtQuick.Controls
import QtQuick.Shapes
import Quorvale

// One day of a week strip: an empty ring, a progress ring or a filled disc with a check mark,
// and the weekday letter. Interactive dots check in on a click and take one back on Shift-click.
Item {
    id: dot

    property var day: ({})
    property color habitColor
    // The habit it checks in, which a reader hears with the day: a dot with the keys is met alone.
    property string habitName
    property bool interactive: true
    // The habit list's keys are on this day.
    property bool keyCurrent: false

    function openMenu() {
        dayMenu.popupByKeys(dot, 0, dot.height);
    }

    signal adjust(int action)
    // A click on a dot that takes no input belongs to the row.
    signal pressedOutside

    implicitWidth: 22
    implicitHeight: column.implicitHeight
    opacity: day.scheduled ? 1 : 0.3
    // A check box to a screen reader, checked when the day is complete; Press and Toggle check in.
    Accessible.role: interactive ? Accessible.CheckBox : Accessible.StaticText
    Accessible.name: habitName.length > 0 ? qsTr("%1, %2").arg(habitName).arg(day.accessibilityLabel ?? "")
                                          : day.accessibilityLabel ?? ""
    Accessible.description: day.accessibleDescription ?? ""
    Accessible.checkable: interactive
    Accessible.checked: day.complete ?? false
    Accessible.focusable: interactive
    Accessible.focused: keyCurrent
    AccessibleFocus.current: keyCurrent
    Accessible.onPressAction: if (interactive) adjust(Habits.clickAction(Qt.NoModifier))
    Accessible.onToggleAction: if (interactive) adjust(Habits.clickAction(Qt.NoModifier))

    Column {
        id: column

        anchors.horizontalCenter: parent.horizontalCenter
        spacing: Theme.spacingXs

        Item {
            width: 20
            height: 20

            FocusRing {
                shown: dot.keyCurrent
                spacing: 1
                targetRadius: 10
            }

            Rectangle {
                anchors.fill: parent
                visible: dot.day.today ?? false
                radius: Theme.radiusXl
                color: "transparent"
                border.width: 1.5
                border.color: Theme.withAlpha(Theme.accentColor, Theme.markOpacity)
            }
            Item {
                id: indicator

                anchors.fill: parent
                anchors.margins: (dot.day.today ?? false) ? Theme.spacingXs : 0

                Rectangle {
                    anchors.fill: parent
                    radius: width / 2
                    visible: dot.day.complete ?? false
                    color: dot.habitColor

                    SymbolIcon {
                        anchors.centerIn: parent
                        name: "checkmark"
                        size: Theme.symbolXs
                        color: Theme.onAccentColor
                    }
                }
                Rectangle {
                    anchors.fill: parent
                    radius: width / 2
                    visible: !(dot.day.complete ?? false)
                    color: dotArea.containsMouse && dot.interactive
                           ? Theme.withAlpha(dot.habitColor, Theme.tileOpacity) : "transparent"
                    border.width: (dot.day.partial ?? false) ? 2 : 1.5
                    border.color: (dot.day.partial ?? false)
                                  ? Theme.withAlpha(dot.habitColor, Theme.hoveredChipOpacity)
                                  : ((dot.day.scheduled ?? true)
                                     ? Theme.withAlpha(dot.habitColor, Theme.veilOpacity)
                                     : Theme.withAlpha(Theme.secondaryTextColor, Theme.softEdgeOpacity))
                }
                Shape {
                    anchors.fill: parent
                    visible: dot.day.partial ?? false
                    layer.enabled: true
                    layer.samples: 4

                    ShapePath {
                        strokeColor: dot.habitColor
                        strokeWidth: 2
                        fillColor: "transparent"
                        capStyle: ShapePath.RoundCap

                        PathAngleArc {
                            centerX: indicator.width / 2
                            centerY: indicator.height / 2
                            radiusX: indicator.width / 2 - 1
                            radiusY: indicator.height / 2 - 1
                            startAngle: -90
                            sweepAngle: 360 * (dot.day.progress ?? 0)
                        }
                    }
                }
            }
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: dot.day.symbol ?? ""
            font.pixelSize: Theme.tinySize
            font.bold: dot.day.today ?? false
            color: (dot.day.today ?? false) ? Theme.textColor : Theme.secondaryTextColor
        }
    }

    MouseArea {
        id: dotArea

        objectName: "dayDot"
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        PlainToolTip {
            visible: dotArea.containsMouse
            delay: 500
            text: dot.day.help ?? ""
        }
        onClicked: mouse => {
            if (!dot.interactive) {
                dot.pressedOutside();
                return;
            }
            if (mouse.button === Qt.RightButton)
                dayMenu.popup();
            else
                dot.adjust(Habits.clickAction(mouse.modifiers));
        }
    }

    HabitDayMenu {
        id: dayMenu

        canAdd: dot.day.canAdd ?? false
        canRemove: dot.day.canRemove ?? false
        offersClear: dot.day.offersClear ?? false
        onAdjust: action => dot.adjust(action)
    }
}
