import QtQuick
import QtQuick.Layouts

// A Repeater named as one whose rows never change may stand in a layout; another may not.
RowLayout {
    Repeater { model: search.keyHints }
    Repeater { model: search.results }
}
