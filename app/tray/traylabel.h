#pragma once

#include <QObject>
#include <QString>

class FocusEngine;

// What the tray icon says: nothing while no focus session is under way, the remaining time and
// mode of a running or paused one. The tray draws the minutes on the icon and tells the rest in
// its tooltip.
class TrayLabel : public QObject {
    Q_OBJECT

public:
    explicit TrayLabel(const FocusEngine &engine, QObject *parent = nullptr);

    // A session runs or is paused.
    [[nodiscard]] bool isActive() const;
    // "12:34", or empty while idle.
    [[nodiscard]] QString timeText() const;
    // What fits on the tray icon itself: the minutes left, rounded up ("13"), or empty while idle.
    [[nodiscard]] QString minutesText() const;
    // "Focus, 12:34 remaining", or "Quorvale focus timer" while idle.
    [[nodiscard]] QString accessibleText() const;

Q_SIGNALS:
    void changed();

private:
    const FocusEngine &m_engine;
};
