/*
 * Recolours the path bar of a drawn dialog when it shows, and turns wheel events on its window
 * into moves of the dialog's list. Both look the parts up through DrawnDialogs and do nothing
 * where a part isn't found. The base class decides which window is filtered, and so when either
 * can act.
 */
#include "app/window/drawnfiledialog.h"

#include "app/window/drawndialogs.h"

#include <QColor>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStyleHints>
#include <QWheelEvent>
#include <algorithm>

namespace {
constexpr double eighthsPerNotch = 120;
} // namespace

DrawnFileDialog::DrawnFileDialog(QObject *dialog)
    : AttachedKeyFilter(dialog, "visibleChanged()")
{
    // The base constructor connected update() to this signal first, so window() is already current
    // when colourPathBar() runs.
    const int shown = dialog->metaObject()->indexOfSignal("visibleChanged()");
    if (shown >= 0)
        connect(dialog, dialog->metaObject()->method(shown), this,
                staticMetaObject.method(staticMetaObject.indexOfSlot("colourPathBar()")));
}

QQuickWindow *DrawnFileDialog::shownWindow() const
{
    return DrawnDialogs::windowWhileOpen(*owner());
}

void DrawnFileDialog::colourPathBar()
{
    QObject *parts = window() ? DrawnDialogs::partsOf(DrawnDialogs::shownIn(*window())) : nullptr;
    QQuickItem *bar = DrawnDialogs::part(parts, "breadcrumbBar");
    if (!bar)
        return;
    QObject *palette = bar->property("palette").value<QObject *>();
    QObject *background = bar->property("background").value<QObject *>();
    if (!palette || !background)
        return;
    background->setProperty("color", palette->property("base"));
    // The border and the marks between folders take the button colour, white in a light window.
    palette->setProperty("button", palette->property("mid"));
}

bool DrawnFileDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel && watched == window() && scroll(*static_cast<QWheelEvent *>(event)))
        return true;
    return AttachedKeyFilter::eventFilter(watched, event);
}

bool DrawnFileDialog::scroll(const QWheelEvent &wheel)
{
    // The list found last is kept until it is destroyed or hidden; then the file list is tried
    // before the folder list.
    if (!m_list || !m_list->isVisible()) {
        QObject *parts = DrawnDialogs::partsOf(DrawnDialogs::shownIn(*window()));
        m_list = DrawnDialogs::part(parts, "fileDialogListView");
        if (!m_list)
            m_list = DrawnDialogs::part(parts, "folderDialogListView");
    }
    if (!m_list || !m_list->contains(m_list->mapFromScene(wheel.position())))
        return false;
    const int rows = m_list->property("count").toInt();
    const double contentHeight = m_list->property("contentHeight").toDouble();
    // A list that fits has nowhere to go, yet the turn is taken. Past this check the content is
    // taller than the view, which keeps top below bottom in the clamp.
    if (rows == 0 || contentHeight <= m_list->height())
        return true;
    // A notch moves a row, as far as the lines a desktop scrolls per notch would (three by default).
    const double row = contentHeight / rows;
    const double step = wheel.pixelDelta().isNull()
        ? wheel.angleDelta().y() / eighthsPerNotch * row * QGuiApplication::styleHints()->wheelScrollLines() / 3
        : wheel.pixelDelta().y();
    const double top = m_list->property("originY").toDouble();
    const double bottom = top + contentHeight - m_list->height();
    // A positive step moves towards the top. The range starts at originY, which need not be zero
    // in a list view.
    m_list->setProperty("contentY", std::clamp(m_list->property("contentY").toDouble() - step, top, bottom));
    return true;
}
