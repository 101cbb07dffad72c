#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <memory>

class QQmlEngine;

// The small frameless timer window that stays above other windows: made on its first showing
// near the top-right corner of the screen, then kept and only hidden between showings. Under
// Wayland, where a window can't place itself or stay above other programs' windows, it is a popup
// of the window it was shown from, in that window's top-right corner, and closes with it.
class GroveMiniTimer : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isPresented READ isPresented NOTIFY isPresentedChanged)

public:
    static constexpr QSize panelSize { 260, 84 };
    static constexpr int screenMargin = 24;

    // The engine builds the window's view and must outlive the timer.
    explicit GroveMiniTimer(QQmlEngine &engine, QObject *parent = nullptr);
    ~GroveMiniTimer() override;

    [[nodiscard]] bool isPresented() const { return m_isPresented; }
    // Whether it stays above other programs' windows here: not on Wayland itself.
    [[nodiscard]] static bool floatsAboveOtherPrograms();
    [[nodiscard]] QQuickWindow *panel() const { return m_panel.get(); }

    // From the window that asks for it, or none.
    Q_INVOKABLE void show(QWindow *from = nullptr);
    Q_INVOKABLE void close();
    Q_INVOKABLE void toggle(QWindow *from = nullptr);

    // Where the panel goes in an area (a screen's available area, or under Wayland the window it
    // was shown from): the margin in from its top-right corner.
    [[nodiscard]] static QPoint panelOrigin(const QRect &area);

Q_SIGNALS:
    void isPresentedChanged();

private:
    [[nodiscard]] std::unique_ptr<QQuickWindow> makePanel();
    // A popup of the window under Wayland; else a window above all others in the screen's corner.
    void attachTo(QWindow *from);
    void setPresented(bool presented);

    QQmlEngine &m_engine;
    std::unique_ptr<QQuickWindow> m_panel;
    // The window the popup belongs to; it takes the popup with it when it goes.
    QPointer<QWindow> m_parent;
    QMetaObject::Connection m_parentHidden;
    bool m_isPresented = false;
};
