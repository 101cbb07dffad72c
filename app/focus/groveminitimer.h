#pragma once

#include <QObject>
#include <QQuickWindow>
#include <memory>

class QQmlEngine;

// The small frameless timer window that stays above other windows: made on its first showing
// near the top-right corner of the screen, then kept and only hidden between showings.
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
    [[nodiscard]] QQuickWindow *panel() const { return m_panel.get(); }

    Q_INVOKABLE void show();
    Q_INVOKABLE void close();
    Q_INVOKABLE void toggle();

    // Where the panel goes on a screen's available area: the margin in from its top-right corner.
    [[nodiscard]] static QPoint panelOrigin(const QRect &availableGeometry);

Q_SIGNALS:
    void isPresentedChanged();

private:
    [[nodiscard]] std::unique_ptr<QQuickWindow> makePanel() const;
    void setPresented(bool presented);

    QQmlEngine &m_engine;
    std::unique_ptr<QQuickWindow> m_panel;
    bool m_isPresented = false;
};
