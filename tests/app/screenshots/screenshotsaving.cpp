/*
 * Turns the window's current state into a PNG file and closes popups by their object name.
 * Failures go to stderr and come back as false, so a caller can note one and still go on to its
 * next picture. The board picture borrows the focus and selection around a plain save and then
 * gives them back.
 */
#include "tests/app/screenshots/screenshotsaving.h"

#include "tests/app/support/sceneitems.h"
#include "tests/app/support/windowfixture.h"

#include <QDir>
#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace Screenshots {
bool save(QQuickWindow *window, const QDir &folder, const QString &name)
{
    WindowFixture::settle();
    const QString path = folder.filePath(name + u".png"_s);
    // With no format given, QImage takes it from the path's ".png" suffix.
    if (window->grabWindow().save(path))
        return true;
    std::fprintf(stderr, "could not write %s\n", qPrintable(path));
    return false;
}

bool missed(const QString &picture, const QString &what)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(picture), qPrintable(what));
    return false;
}

// An open popup shows its item in the window's overlay, and the popup is that item's QObject
// parent. The offscreen window is never active, so a menu gets no Escape: this closes it instead.
void closePopupsNamed(QQuickWindow *window, const QString &name)
{
    // A breadth-first walk: children join the end of the list, so items nearer the root are looked
    // at first.
    QList<QQuickItem *> pending { window->contentItem() };
    while (!pending.isEmpty()) {
        QQuickItem *item = pending.takeFirst();
        if (QObject *owner = item->parent(); owner && owner->objectName() == name)
            QMetaObject::invokeMethod(owner, "close");
        pending.append(item->childItems());
    }
}

bool saveBoardWithKeys(WindowFixture &fixture, QQuickWindow *window, const QDir &folder, const QString &name)
{
    WindowFixture::settle();
    QQuickItem *board = SceneItems::visibleNamed(window->contentItem(), u"taskBoard"_s);
    if (!board)
        return missed(name, u"no task board"_s);
    const std::optional<QUuid> selected = fixture.appState.selectedTaskID();
    // A QPointer turns null if the item is destroyed meanwhile, so focus goes back only to a
    // living item.
    const QPointer<QQuickItem> focused = window->activeFocusItem();
    board->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(window, Qt::Key_Down);
    const bool saved = save(window, folder, name);
    if (focused)
        focused->forceActiveFocus();
    fixture.appState.setSelectedTaskID(selected);
    WindowFixture::settle();
    return saved;
}
} // namespace Screenshots
