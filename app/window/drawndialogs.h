#pragma once

class QObject;
class QQuickItem;
class QQuickWindow;

// Qt's own file and folder dialogs, which it draws in the window as popups where the desktop
// brings none. Qt names their parts (the name field, the buttons, the list, the path bar) only
// through an attached object of its dialog type; these find them.
namespace DrawnDialogs {
// The window a file or folder dialog (Qt Quick's FileDialog or FolderDialog) opens over while it
// is open; none while it is closed.
[[nodiscard]] QQuickWindow *windowWhileOpen(const QObject &dialog);
// The file or folder dialog Qt shows in the window, if any: each dialog has its own, and only one
// of them is open at a time.
[[nodiscard]] QObject *shownIn(const QQuickWindow &window);
// The object of attached properties that names the dialog's parts.
[[nodiscard]] QObject *partsOf(QObject *dialog);
// The item that the parts name so, if it is one.
[[nodiscard]] QQuickItem *part(const QObject *parts, const char *name);
// The object of attached properties of the C++ type named so, among the holder's types, that the
// object carries; none when it carries none.
[[nodiscard]] QObject *attachedOf(QObject *object, const QObject *typeHolder, const char *typeName);
} // namespace DrawnDialogs
