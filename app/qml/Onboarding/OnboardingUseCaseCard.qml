import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// One selectable use case of the first-run sheet; every text and switch comes from the controller.
AbstractButton {
    id: card

    // A MenuChoice: the use case's title, subtitle, colour and whether it is picked.
    required property var useCase
    property bool primary: false
    property color accent
    property color secondaryText
    property bool reduceMotion: false

    readonly property color useCaseColor: useCase.color

    hoverEnabled: true
    leftPadding: Theme.spacing2xl
    rightPadding: Theme.spacing2xl
    topPadding: Theme.spacingXl
    bottomPadding: Theme.spacingXl
    // Checkable, so that a screen reader reads it as a check box with its state; the choice it
    // asks for decides the state.
    checkable: true
    checked: useCase.isCurrent
    focusPolicy: Qt.StrongFocus
    Accessible.name: useCase.accessibleName
    Accessible.description: useCase.accessibleDescription
    // The subtitle in full, only where the card cuts it.
    PlainToolTip {
        visible: card.hovered && detailLabel.truncated
        text: useCase.toolTip
    }
    // The button's own signal, which a click, Space and a screen reader's Toggle and Press all
    // end in once; the owner picks the use case, and the state follows the pick again.
    onToggled: checked = Qt.binding(() => card.useCase.isCurrent)

    contentItem: RowLayout {
        spacing: Theme.spacingXl
        Rectangle {
            implicitWidth: Theme.frameBadge
            implicitHeight: Theme.frameBadge
            radius: Theme.radiusLg
            color: Theme.withAlpha(card.useCaseColor, card.useCase.isCurrent ? Theme.hoveredTintOpacity : Theme.pillOpacity)
            SymbolIcon {
                objectName: "useCaseSymbol"
                anchors.centerIn: parent
                name: card.useCase.symbol
                size: Theme.symbolXl
                color: card.useCaseColor
            }
        }
        ColumnLayout {
            spacing: Theme.spacing2xs
            Layout.fillWidth: true
            RowLayout {
                spacing: Theme.spacingMd
                // The card's name says its title and detail: read once, with the card.
                TitleText {
                    text: card.useCase.label
                    Accessible.ignored: true
                }
                Label {
                    visible: card.primary
                    text: qsTr("Primary")
                    color: card.accent
                    font.pixelSize: Theme.captionSize
                    font.weight: Font.DemiBold
                    leftPadding: Theme.spacingSm
                    rightPadding: Theme.spacingSm
                    topPadding: Theme.spacing2xs
                    bottomPadding: Theme.spacing2xs
                    background: Rectangle {
                        radius: height / 2
                        color: Theme.withAlpha(card.accent, Theme.chipOpacity)
                    }
                    HoverHandler { id: badgeHover }
                    PlainToolTip {
                        visible: badgeHover.hovered
                        text: qsTr("Your main use of Quorvale. Sets the screen it opens to and the tips you see.")
                    }
                }
            }
            Label {
                id: detailLabel

                Layout.fillWidth: true
                elide: Text.ElideRight
                text: card.useCase.detail
                color: card.secondaryText
                font.pixelSize: Theme.bodySize
                Accessible.ignored: true
            }
        }
        Rectangle {
            implicitWidth: Theme.frameRowButton
            implicitHeight: Theme.frameRowButton
            radius: width / 2
            color: card.useCase.isCurrent ? card.accent : "transparent"
            border.width: card.useCase.isCurrent ? 0 : 1.5
            border.color: Theme.withAlpha(card.secondaryText, Theme.tintedEdgeOpacity)
        }
    }

    background: Rectangle {
        radius: Theme.radius2xl
        color: card.useCase.isCurrent ? Theme.withAlpha(card.accent, Theme.neutralFillOpacity)
                                       : card.hovered ? Theme.faintWash : Theme.withAlpha(Theme.textColor, Theme.restingFillOpacity)
        border.width: card.useCase.isCurrent ? 1.5 : 1
        border.color: card.useCase.isCurrent ? Theme.withAlpha(card.accent, Theme.markOpacity) : Theme.borderColor
        Behavior on color { enabled: !card.reduceMotion; ColorAnimation { duration: Theme.fastDuration; easing.type: Easing.OutQuad } }
    }

    FocusRing {}
}
