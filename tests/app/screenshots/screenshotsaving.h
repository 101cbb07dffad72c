#pragma once

#include <QString>

class QDir;
class QQuickWindow;
class WindowFixture;

// What every page of `make screenshots` shares: writing a settled window to a PNG file and
// closing the popups an offscreen window can't close with Escape.
namespace Screenshots {
[[nodiscard]] bool save(QQuickWindow *window, const QDir &folder, const QString &name);
// Says which picture could not be taken and what it missed, and gives the step's failure: a run
// that ends in failure names each step that failed.
bool missed(const QString &picture, const QString &what);
// Whether what a picture needs is there; says what it missed when not.
[[nodiscard]] inline bool found(bool present, const QString &picture, const QString &what)
{
    return present || missed(picture, what);
}
void closePopupsNamed(QQuickWindow *window, const QString &name);
// The shown task board with the keys on its first card, which they select; the selection and
// the keys go back to where they were after.
[[nodiscard]] bool saveBoardWithKeys(WindowFixture &fixture, QQuickWindow *window, const QDir &folder,
                                     const QString &name);
} // namespace Screenshots
