#pragma once

#include <QAccessible>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

class QAccessibleInterface;
class QObject;

// The windows as a screen reader reads them, offscreen and without an accessibility bus: the
// accessible interfaces turned on, and the tree walked as a reader's review walks it. Offscreen
// Qt passes no accessibility events on, so what a reader is told shows in the states of the tree.
namespace ScreenReader {
// Turns accessibility on for what the windows show now, as a reader starting would: the
// controls build their accessible state (the offscreen platform starts with none), and the
// windows settle.
void start();
[[nodiscard]] QAccessibleInterface *nodeOf(QObject *object);
// Every node the review reaches below the root's node, depth first.
[[nodiscard]] QList<QAccessibleInterface *> nodesUnder(QObject *root);
// The innermost node below the root that reports itself focused, or null.
[[nodiscard]] QAccessibleInterface *focusedNodeUnder(QObject *root);
// What a reader reads of a dialog the keys come into from outside it (from a menu or a dialog of
// its own that closed, say), after its name: each shown label (static text, not a paragraph or a
// heading) of three words or more that labels nothing, names neither the dialog nor the node it
// sits in, and is outside a menu, combo box, table or tree; a list's texts are read too, since
// Qt's list is no list box to a reader. Qt 6.4 gives a text no label relation, so every such
// text is read.
[[nodiscard]] QStringList textsReadOnEntering(QObject *dialog);
// What a reader reads of a text field's text as the keys come to it: the line at the caret (the
// last line when the caret is at the end), and of it only the stretch from the first run of text
// attributes to the last, since it reads a line run by run.
[[nodiscard]] QString lineAtCaret(QAccessibleInterface &field);

// What a reader says as the keys work, read from the tree as a reader follows it (offscreen Qt
// sends it no events): the node that takes the focus is read by its name and value, with
// ", selected" for a chosen tab; a new value of the focused node is read as it changes, and a
// notification as it appears.
class Listener {
public:
    explicit Listener(QObject *root);

    // Reads the focused node again, after a key press; what a reader would say of it is kept.
    void follow();
    // What was said since the last call, oldest first.
    [[nodiscard]] QStringList spoken();

private:
    struct Reading {
        QPointer<QObject> object;
        QAccessible::Role role = QAccessible::NoRole;
        QString name;
        QString value;
        bool selected = false;
    };
    [[nodiscard]] Reading read() const;
    // The names of the notifications shown now.
    [[nodiscard]] QStringList notices() const;

    QObject *m_root;
    Reading m_last;
    QStringList m_lastNotices;
    QStringList m_spoken;
};

// What a reader says from the events the windows send it, in their order, for what only their
// order shows: the node announced focused is read by its name (", selected" for a chosen tab),
// after the dialog it is in when the last focus was outside that dialog (its name, then the texts
// `textsReadOnEntering` finds or else its description), and a text field by its name and
// `lineAtCaret`; a change of its checked state is read as
// that node again, as a reader presents the node with the keys once more when it is checked or
// unchecked; a notification is read as it shows; a window that comes forward is read by its
// name, with how many of its dialogs are shown without being the active one ("1 unfocused
// dialog"), as a reader counts the dialogs among a window's children. One at a time, while it
// lives.
class EventListener : public QObject {
public:
    EventListener();
    ~EventListener() override;
    EventListener(const EventListener &) = delete;
    EventListener &operator=(const EventListener &) = delete;

    // What was said since the last call, oldest first.
    [[nodiscard]] QStringList spoken();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static void handle(QAccessibleEvent *event);
    void hear(QAccessibleEvent &event);
    void say(QAccessibleInterface &node);
    void focus(QAccessibleInterface &node);
    void presentWindow(QObject &window);

    QAccessible::UpdateHandler m_next = nullptr;
    QPointer<QObject> m_focus;
    QPointer<QObject> m_dialog;
    QStringList m_spoken;
};
} // namespace ScreenReader
