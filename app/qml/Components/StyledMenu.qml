import QtQuick
import QtQuick.Controls
import Quorvale

// A pop-up menu on a raised rounded panel, holding StyledMenuItem rows; a sub-menu's row is one
// too, showing the sub-menu's symbol when it has one. It is as wide as its widest row, so no
// entry is cut.
Menu {
    // The symbol of this menu's row in the menu that holds it.
    property string symbol

    // Opened from the keyboard: at a point of the item, with the first entry current, so the
    // arrows and Return go on from there.
    function popupByKeys(item, x, y) {
        popup(item, x, y);
        currentIndex = 0;
    }

    readonly property real widestRow: {
        let widest = 0;
        for (let i = 0; i < count; ++i) {
            const row = itemAt(i);
            if (row && row.visible)
                widest = Math.max(widest, row.implicitWidth);
        }
        return widest;
    }

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, widestRow + leftPadding + rightPadding)
    padding: Theme.spacingXs
    // Kept inside the window: a menu opened at its edge moves in rather than being cut.
    margins: Theme.spacingSm
    delegate: SymbolMenuItem {
        symbol: subMenu && subMenu.symbol ? subMenu.symbol : ""
    }

    background: Rectangle {
        implicitWidth: 200
        radius: Theme.radiusXl
        color: Theme.raisedColor
        border.color: Theme.separatorColor
    }
}
