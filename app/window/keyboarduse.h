#pragma once

#include <QObject>

// Whether the user works the application by keyboard just now, the one rule every focus ring
// follows: a key says so, also one a shortcut takes before any control sees it; a press of a
// mouse button, a touch or a pen says not, and so does the window coming forward at another
// program's request (a widget, a link, a reminder), which no key of its own did. Keys that a
// click or such a request moved (to a sheet's first control, to the section a link opened) show
// no ring until the next key.
class KeyboardUse : public QObject {
    Q_OBJECT

public:
    // Follows the input of the whole application.
    explicit KeyboardUse(QObject *parent = nullptr);

    [[nodiscard]] bool isActive() const { return m_active; }
    // The window came forward at another program's request.
    void windowBroughtForward();

Q_SIGNALS:
    void activeChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setActive(bool active);

    // Until the first press, the keys are where the window put them, with their ring.
    bool m_active = true;
};
