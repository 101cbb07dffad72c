#pragma once

#include <QObject>

// Whether the user works the window by keyboard just now: a key press says so; a press of a mouse
// button, a touch or a pen says not. Focus rings show only while it does, so the keys that a click
// moves (to the first control of a section it opened, back from a sheet it closed) show none.
class KeyboardUse : public QObject {
    Q_OBJECT

public:
    // Follows the input of the whole application.
    explicit KeyboardUse(QObject *parent = nullptr);

    [[nodiscard]] bool isActive() const { return m_active; }

Q_SIGNALS:
    void activeChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setActive(bool active);

    // Until the first press, the keys are where the window put them, with their ring.
    bool m_active = true;
};
