import QtQuick
import QtQuick.Controls
import Quorvale

// The dim behind a modal sheet. It leaves the window's menu bar clear and usable, so its
// commands (Quit among them) stay in reach while a sheet is up.
Rectangle {
    y: ApplicationWindow.menuBar ? ApplicationWindow.menuBar.height : 0
    color: Theme.withAlpha(Theme.scrimColor, Theme.scrimOpacity)
}
