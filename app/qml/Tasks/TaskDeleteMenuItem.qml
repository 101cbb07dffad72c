import QtQuick
import Quorvale

// The last entry of every task menu: moves the task to the Trash, or takes a partner's task off the
// user's devices, drawn as a destructive step.
SymbolMenuItem {
    required property QtObject task

    text: Commands.deleteTaskText(task)
    symbol: "trash"
    destructive: true
}
