#pragma once

#include "app/tray/traypanelplacement.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <memory>
#include <optional>

class TrayPanelController;
class QQmlEngine;
class QQuickWindow;
class QWindow;

// The tray panel as a frameless window of its own beside the tray icon. It is built the first
// time it opens, follows the store only while shown, and closes when it loses the focus, on
// Escape and once it has handed over to the main window. As its tabs change its height it
// grows and shrinks from the edge that faces the icon, so it stays attached to it. Closed with
// the keys, it gives them back to the main window it was opened from.
class TrayPanelWindow : public QObject {
    Q_OBJECT

public:
    static constexpr QStringView panelQml = u"qrc:/qt/qml/Quorvale/qml/Tray/TrayPanelWindow.qml";

    TrayPanelWindow(QQmlEngine &engine, TrayPanelController &controller, QObject *parent = nullptr);
    ~TrayPanelWindow() override;

    // Builds the window ahead of the first click, which then only shows it; false when it can't
    // be built (logged).
    bool prepare();
    // Opens beside the icon (an empty rectangle where the tray can't say), or else in the corner
    // of the main window it was asked from (none from the tray), or closes it when open. Under
    // Wayland, where a window can't place itself, the panel opened from a main window is its
    // popup, which the compositor puts at that corner and above it.
    void toggle(const QRect &icon, QWindow *from = nullptr);
    // False when the window can't be built (logged).
    bool open(const QRect &icon, QWindow *from = nullptr);
    void close();
    [[nodiscard]] bool isOpen() const;
    // Null until it first opened.
    [[nodiscard]] QQuickWindow *window() const { return m_window.get(); }

private:
    bool build();
    void place(const QRect &icon, const QRect &window);
    // A popup of the window under Wayland; else a tool window above all others, as built.
    void attachTo(QWindow *from);
    // A compositor that tiles windows (sway) floats one of a fixed size: under Wayland the panel
    // without a window to belong to keeps its own size so.
    void pinSize();
    void followSize();
    void onActiveChanged();

    QQmlEngine &m_engine;
    TrayPanelController &m_controller;
    std::unique_ptr<QQuickWindow> m_window;
    Qt::WindowFlags m_builtFlags;
    QSize m_builtMaximumSize;
    std::optional<QPoint> m_lastPlace;
    // Where the open panel was placed from, kept while it is open.
    TrayPanelPlacement::Inputs m_placing;
    // The main window it was opened from, kept while it is open.
    QPointer<QWindow> m_from;
    bool m_hadFocus = false;
    // Whether the keys went elsewhere as it closes: to what took the focus, or to the main
    // window it handed over to.
    bool m_keysGone = false;
    bool m_pinsSize = false;
    // Since the panel closed because it lost the focus, which a click on the tray icon does too.
    QElapsedTimer m_sinceFocusLost;
};
