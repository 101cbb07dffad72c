#pragma once

class QDir;
class QQuickWindow;
class WindowFixture;

// Qt's own file dialogs as the Data tab opens them, light and dark at 100 % and 130 % text: the
// export's save dialog, the import's open dialog scrolled to its last file, and the question
// before an export replaces a file.
namespace FileDialogShots {
[[nodiscard]] bool save(WindowFixture &fixture, QQuickWindow *window, const QDir &folder);
} // namespace FileDialogShots
