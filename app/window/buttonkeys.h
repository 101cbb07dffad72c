#pragma once

#include <QObject>

class QKeyEvent;
class QQuickItem;

// Return and Enter press the focused button as Space does, the one rule every button of every
// window follows: Qt 6.4's buttons answer Space alone. The button's own key handlers come first, so
// one that does something else with Return keeps it; a row or sheet around the button that takes
// Return waits while the button has the keys. Check boxes and switches keep Return
// for the sheet they sit in, as desktops do.
class ButtonKeys : public QObject {
public:
    // Follows the keys of the whole application while it lives.
    explicit ButtonKeys(QObject *parent = nullptr);
    ~ButtonKeys() override;
    ButtonKeys(const ButtonKeys &) = delete;
    ButtonKeys &operator=(const ButtonKeys &) = delete;

    bool eventFilter(QObject *watched, QEvent *event) override;
    // Whether Return on the item presses it: an enabled push button that has the keys itself.
    [[nodiscard]] static bool pressesOnReturn(const QObject *watched);

private:
    bool press(QQuickItem &button, QKeyEvent &key);

    // The button whose own handlers are being offered the key, so the filter lets it pass.
    const QObject *m_offering = nullptr;
};
