#pragma once

#include <QObject>

class QAccessibleInterface;

// The screen reader's Press and Toggle actions on a button do what a click does. Qt 6.4's buttons
// list both actions but ignore them, unless a handler listens to the attached Accessible object;
// this is that handler, made for a button the first time a screen reader asks for it.
class AccessibleButtonActions : public QObject {
    Q_OBJECT

public:
    // Answers the actions of every button from now on; installing again does nothing.
    static void install();

public Q_SLOTS:
    // Does what a click does: a checkable button changes its state first, a disabled one nothing.
    void click();

private:
    explicit AccessibleButtonActions(QObject &button);

    static QAccessibleInterface *hook(const QString &className, QObject *object);
};
