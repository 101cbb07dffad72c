import QtQuick

// A symbol size named as an exception; the same statement elsewhere breaks the rule.
Item {
    SymbolIcon { size: Math.round(button.font.pixelSize * 0.9) }
    SymbolIcon { size: Math.round(button.font.pixelSize * 0.8) }
}
