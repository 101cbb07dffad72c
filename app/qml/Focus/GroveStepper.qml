import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// A compact stepper: the value as text beside a pill of minus and plus buttons. While it has
// focus the up and down arrow keys step it too. A spin box to a screen reader, which reads the
// number and its range and hears each step; its name says the unit.
RowLayout {
    id: stepper

    property string label
    property int value
    property int minimumValue
    property int maximumValue
    property int stepSize: 1
    property bool canIncrease: true
    property bool canDecrease: true

    signal increase
    signal decrease

    spacing: Theme.spacingMd
    activeFocusOnTab: true
    Accessible.role: Accessible.SpinBox
    AccessibleValue.value: value
    Keys.onUpPressed: {
        if (canIncrease)
            increase();
    }
    Keys.onDownPressed: {
        if (canDecrease)
            decrease();
    }

    component StepButton: AbstractButton {
        id: button

        property string symbol

        implicitWidth: 26
        implicitHeight: 22
        hoverEnabled: true
        focusPolicy: Qt.NoFocus
        Accessible.ignored: true
        onPressed: stepper.forceActiveFocus()

        background: Rectangle {
            color: button.pressed ? Theme.hoverWash : "transparent"
        }
        contentItem: SymbolIcon {
            name: button.symbol
            size: Theme.symbolMd
            color: button.enabled ? Theme.textColor : Theme.secondaryTextColor
            opacity: button.enabled ? 1 : 0.45
        }
    }

    Label {
        text: stepper.label
        font.pixelSize: Theme.subheadlineSize
        font.weight: Font.Medium
    }
    Rectangle {
        implicitWidth: buttons.implicitWidth
        implicitHeight: buttons.implicitHeight
        radius: height / 2
        clip: true
        color: Theme.faintWash
        border.width: stepper.activeFocus ? 2 : 1
        border.color: stepper.activeFocus ? Theme.accentColor : Theme.borderColor

        Row {
            id: buttons
            StepButton {
                objectName: "decreaseButton"
                symbol: "minus"
                enabled: stepper.canDecrease
                onClicked: stepper.decrease()
            }
            Rectangle {
                width: 1
                height: 12
                anchors.verticalCenter: parent.verticalCenter
                color: Theme.strongWash
            }
            StepButton {
                objectName: "increaseButton"
                symbol: "plus"
                enabled: stepper.canIncrease
                onClicked: stepper.increase()
            }
        }
    }
}
