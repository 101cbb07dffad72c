/*
 * Works out what a screen reader would say, in two ways that share the tree helpers at the top.
 * Listener compares the tree with its last reading each time a test calls follow(), so it hears
 * only what differs between two calls. EventListener instead puts itself in front of the
 * application's accessibility update handler and filters the application's events, so it keeps the
 * order in which things happen. Both gather sentences that spoken() hands over and clears.
 */
#include "tests/app/support/screenreader.h"

#include "app/window/accessibleupdatefilter.h"
#include "tests/app/support/windowfixture.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QEvent>
#include <algorithm>
#include <functional>
#include <utility>

namespace ScreenReader {

namespace {
// Deep trees are a fault of their own; the walk stops here rather than run without end.
constexpr int deepestLevel = 80;
} // namespace

void start()
{
    QAccessible::setActive(true);
    // What hears of it later in the turn (a sheet taking the window out of reach) has run.
    WindowFixture::settle();
}

QAccessibleInterface *nodeOf(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

QList<QAccessibleInterface *> nodesUnder(QObject *root)
{
    QList<QAccessibleInterface *> nodes;
    std::function<void(QAccessibleInterface *, int)> walk = [&](QAccessibleInterface *node, int level) {
        // The check comes on entry, so nodes up to 81 levels below the root are still listed.
        if (level > deepestLevel)
            return;
        for (int i = 0; i < node->childCount(); ++i) {
            if (QAccessibleInterface *child = node->child(i)) {
                // A node is listed before its children; focusedNodeUnder relies on that order.
                nodes.append(child);
                walk(child, level + 1);
            }
        }
    };
    if (QAccessibleInterface *node = nodeOf(root))
        walk(node, 0);
    return nodes;
}

QAccessibleInterface *focusedNodeUnder(QObject *root)
{
    // A focus scope reports focus too: the innermost node is the one a reader speaks.
    QAccessibleInterface *focused = nullptr;
    // The loop doesn't stop at the first match: ancestors come before their descendants in the
    // list, so the last match is the innermost of a chain.
    for (QAccessibleInterface *node : nodesUnder(root)) {
        if (node->state().focused && !node->state().invisible)
            focused = node;
    }
    return focused;
}

QStringList textsReadOnEntering(QObject *dialog)
{
    QAccessibleInterface *root = nodeOf(dialog);
    if (!root)
        return {};
    const QString rootName = root->text(QAccessible::Name);
    QStringList texts;
    std::function<void(QAccessibleInterface *, int)> walk = [&](QAccessibleInterface *node, int level) {
        if (level > deepestLevel)
            return;
        for (int i = 0; i < node->childCount(); ++i) {
            QAccessibleInterface *child = node->child(i);
            // A node that is out of sight is skipped with everything below it.
            if (!child || child->state().invisible || child->state().offscreen)
                continue;
            switch (child->role()) {
            // A plain list (what Qt makes a ListView) is no list box to a reader: its texts are read.
            case QAccessible::ComboBox:
            case QAccessible::PopupMenu:
            case QAccessible::MenuBar:
            case QAccessible::Table:
            case QAccessible::Tree:
                // This continues the loop over the children, not just the switch, so nothing
                // inside such a control is read.
                continue;
            case QAccessible::StaticText: {
                const QString text = child->text(QAccessible::Name);
                // "Delete this list" has three words and is read, while "Due date" is not. A text
                // already collected is not repeated.
                if (text.split(u' ', Qt::SkipEmptyParts).size() >= 3 && text != node->text(QAccessible::Name)
                    && !rootName.contains(text) && !texts.contains(text))
                    texts.append(text);
                break;
            }
            default:
                break;
            }
            walk(child, level + 1);
        }
    };
    walk(root, 0);
    return texts;
}

QString lineAtCaret(QAccessibleInterface &field)
{
    QAccessibleTextInterface *text = field.textInterface();
    // A field without a text interface counts as empty. Returning on zero also keeps the upper
    // limit of the clamp below from becoming -1, under its lower one.
    const int count = text ? text->characterCount() : 0;
    if (count == 0)
        return {};
    // At the end of the text the caret is past every character: the last one's line is read.
    const int caret = std::clamp(text->cursorPosition(), 0, count - 1);
    int lineStart = 0;
    int lineEnd = 0;
    QString line = text->textAtOffset(caret, QAccessible::LineBoundary, &lineStart, &lineEnd);
    // The offsets are used further down as positions in this string, so the end comes from its
    // length, not from the call.
    lineEnd = lineStart + static_cast<int>(line.size());
    // The runs the line is made of, each from where it starts to where it ends, an empty run
    // taken for the offset asked about.
    int first = -1;
    int last = -1;
    for (int offset = lineStart; offset < lineEnd;) {
        int runStart = 0;
        int runEnd = 0;
        (void)text->attributes(offset, &runStart, &runEnd);
        // Only the first run sets the start, and never before the offset asked about, though the
        // run may begin on an earlier line.
        if (first < 0)
            first = std::max(runStart, offset);
        last = runEnd;
        // Moves on by at least one character, since an empty run would otherwise hold the loop at
        // the same offset for ever.
        offset = std::max(runEnd, offset + 1);
    }
    // The runs can reach past the line on either side, so both ends are cut to it. For an empty
    // line the loop never ran, last is still -1 and nothing is read.
    first = std::max(first, lineStart);
    last = std::min(last, lineEnd);
    if (first >= last)
        return {};
    while (line.endsWith(u'\n') || line.endsWith(u'\r'))
        line.chop(1);
    // For the line "ab cd" starting at offset 10, with first 13 and last 15, this takes two
    // characters from position 3: "cd".
    return line.mid(first - lineStart, last - first).trimmed();
}

// The first reading is only the starting point: what has the focus or is shown already is not
// spoken. The root must be set before the two readings, which walk down from it, and must outlive
// the listener.
Listener::Listener(QObject *root)
    : m_root(root)
    , m_last(read())
    , m_lastNotices(notices())
{
}

QStringList Listener::notices() const
{
    QStringList names;
    for (QAccessibleInterface *node : nodesUnder(m_root)) {
        if (node->role() == QAccessible::Notification && !node->state().invisible)
            names.append(node->text(QAccessible::Name));
    }
    return names;
}

Listener::Reading Listener::read() const
{
    QAccessibleInterface *node = focusedNodeUnder(m_root);
    if (node == nullptr)
        return {};
    QAccessibleValueInterface *value = node->valueInterface();
    return { .object = node->object(),
             .role = node->role(),
             .name = node->text(QAccessible::Name),
             .value = value ? value->currentValue().toString() : QString(),
             .selected = bool(node->state().selected) };
}

void Listener::follow()
{
    const QStringList shown = notices();
    for (const QString &notice : shown) {
        // Notices are told apart by their text alone, so a second one with the same text is not
        // spoken while the first still shows. One that was gone at an earlier call is spoken again
        // when it returns.
        if (!m_lastNotices.contains(notice))
            m_spoken.append(notice);
    }
    m_lastNotices = shown;
    Reading now = read();
    // Forgetting the last node means that it is read in full when the focus comes back to it, even
    // if nothing about it changed.
    if (now.object.isNull()) {
        m_last = now;
        return;
    }
    // A new node is read whole, "Title" holding "Buy bread" as "Title Buy bread"; the same node is
    // read only for a new value, not for a new name.
    if (now.object != m_last.object) {
        QString sentence = QStringList { now.name, now.value }.join(u' ').trimmed();
        if (now.role == QAccessible::PageTab && now.selected)
            sentence += QStringLiteral(", selected");
        m_spoken.append(sentence);
    } else if (now.value != m_last.value) {
        m_spoken.append(now.value);
    }
    m_last = std::move(now);
}

QStringList Listener::spoken()
{
    return std::exchange(m_spoken, {});
}

namespace {
// The update handler is a plain function without a context argument, so it reaches the living
// listener through this pointer.
EventListener *s_eventListener = nullptr;
} // namespace

EventListener::EventListener()
{
    Q_ASSERT(s_eventListener == nullptr);
    s_eventListener = this;
    // The handler that was there before is kept, so that events can be passed on to it and the
    // destructor can put it back.
    m_next = QAccessible::installUpdateHandler(&EventListener::handle);
    QCoreApplication::instance()->installEventFilter(this);
}

EventListener::~EventListener()
{
    QAccessible::installUpdateHandler(m_next);
    s_eventListener = nullptr;
}

bool EventListener::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && watched->isWindowType())
        presentWindow(*watched);
    // The event is only watched and goes on to its receiver.
    return false;
}

void EventListener::presentWindow(QObject &window)
{
    QAccessibleInterface *node = nodeOf(&window);
    if (node == nullptr)
        return;
    // A reader counts a dialog with something to say that shows without the active state.
    int unfocused = 0;
    for (int i = 0; i < node->childCount(); ++i) {
        const QAccessibleInterface *child = node->child(i);
        if (child && child->role() == QAccessible::Dialog && !child->state().invisible && !child->state().active
            && (!child->text(QAccessible::Name).isEmpty() || child->childCount() > 0))
            ++unfocused;
    }
    QString sentence = node->text(QAccessible::Name);
    if (unfocused > 0)
        sentence += unfocused == 1 ? QStringLiteral(", 1 unfocused dialog")
                                   : QStringLiteral(", %1 unfocused dialogs").arg(unfocused);
    m_spoken.append(sentence);
}

void EventListener::handle(QAccessibleEvent *event)
{
    // What the application keeps from a reader, an item leaving its window, is not asked about.
    if (s_eventListener && AccessibleUpdateFilter::passes(*event))
        s_eventListener->hear(*event);
    // The event is passed on whether or not the filter let the listener hear it, and after the
    // listener has, so what is spoken reflects the tree before the application's handler runs.
    if (s_eventListener && s_eventListener->m_next) {
        s_eventListener->m_next(event);
        // The application's handler puts itself back as it passes an event on to the bridge.
        QAccessible::installUpdateHandler(&EventListener::handle);
    }
}

void EventListener::hear(QAccessibleEvent &event)
{
    // Nodes without a QObject are left out, since the focus is remembered by its object.
    QAccessibleInterface *node = event.accessibleInterface();
    if (node == nullptr || event.object() == nullptr)
        return;
    if (event.type() == QAccessible::Focus) {
        focus(*node);
        return;
    }
    if (event.type() == QAccessible::ObjectShow && node->role() == QAccessible::Notification) {
        m_spoken.append(node->text(QAccessible::Name));
        return;
    }
    if (event.type() != QAccessible::StateChanged)
        return;
    // This tells which states changed, not what they changed to, so the node is asked whether it
    // has the focus now. For the checked state either direction is spoken.
    const QAccessible::State changed = static_cast<QAccessibleStateChangeEvent &>(event).changedStates();
    if (changed.focused && node->state().focused) {
        focus(*node);
    } else if (changed.checked && event.object() == m_focus) {
        say(*node);
    }
}

void EventListener::focus(QAccessibleInterface &node)
{
    // One move of the focus can arrive both as a focus event and as a state change; the second is
    // dropped here.
    if (node.object() == m_focus)
        return;
    // The search begins at the parent, so a dialog that takes the focus itself is not announced as
    // the dialog around it.
    QAccessibleInterface *dialog = node.parent();
    while (dialog && dialog->role() != QAccessible::Dialog)
        dialog = dialog->parent();
    // A dialog "New list" with the label "Give it a name" is spoken as "New list, Give it a name".
    // This has to come before m_dialog is updated and before the node itself is read.
    if (dialog && dialog->object() != m_dialog) {
        const QStringList texts = textsReadOnEntering(dialog->object());
        const QString after = texts.isEmpty() ? dialog->text(QAccessible::Description) : texts.join(u' ');
        m_spoken.append(after.isEmpty() ? dialog->text(QAccessible::Name)
                                        : dialog->text(QAccessible::Name) + QStringLiteral(", ") + after);
    }
    // Outside a dialog this becomes null, so going back into the same dialog announces it again.
    m_dialog = dialog ? dialog->object() : nullptr;
    m_focus = node.object();
    say(node);
}

void EventListener::say(QAccessibleInterface &node)
{
    QString sentence = node.text(QAccessible::Name);
    if (node.role() == QAccessible::EditableText)
        sentence = QStringList { sentence, lineAtCaret(node) }.join(u' ').trimmed();
    if (node.role() == QAccessible::PageTab && node.state().selected)
        sentence += QStringLiteral(", selected");
    m_spoken.append(sentence);
}

QStringList EventListener::spoken()
{
    return std::exchange(m_spoken, {});
}

} // namespace ScreenReader
