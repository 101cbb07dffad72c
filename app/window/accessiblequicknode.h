#pragma once

#include <QAccessible>
#include <QAccessibleInterface>

// A node of our own in place of Qt Quick's node of an item, for what Qt 6.4's node answers wrong:
// it takes Qt Quick's node over (and deletes it as it goes) and answers whatever it doesn't change
// from it. Its factory builds it when first asked about the item, for the item's own class: Qt
// Quick answers further up, for QQuickItem or, for some controls, a class of theirs.
class AccessibleQuickNode : public QAccessibleInterface {
public:
    ~AccessibleQuickNode() override;
    AccessibleQuickNode(const AccessibleQuickNode &) = delete;
    AccessibleQuickNode &operator=(const AccessibleQuickNode &) = delete;

    [[nodiscard]] bool isValid() const override;
    [[nodiscard]] QObject *object() const override;
    [[nodiscard]] QWindow *window() const override;
    [[nodiscard]] QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override;
    [[nodiscard]] QAccessibleInterface *focusChild() const override;
    [[nodiscard]] QAccessibleInterface *childAt(int x, int y) const override;
    [[nodiscard]] QAccessibleInterface *parent() const override;
    [[nodiscard]] QAccessibleInterface *child(int index) const override;
    [[nodiscard]] int childCount() const override;
    [[nodiscard]] int indexOfChild(const QAccessibleInterface *child) const override;
    [[nodiscard]] QString text(QAccessible::Text type) const override;
    void setText(QAccessible::Text type, const QString &text) override;
    [[nodiscard]] QRect rect() const override;
    [[nodiscard]] QAccessible::Role role() const override;
    [[nodiscard]] QAccessible::State state() const override;
    [[nodiscard]] QColor foregroundColor() const override;
    [[nodiscard]] QColor backgroundColor() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;
    void virtual_hook(int id, void *data) override;

protected:
    explicit AccessibleQuickNode(QAccessibleInterface &quick);

    // Installs Node's factory (installing again does nothing): Node (a friend of this class)
    // takes over Qt Quick's node of every object that `Node::wants`.
    template<typename Node> static void installFactory() { QAccessible::installFactory(&factory<Node>); }

    [[nodiscard]] QAccessibleInterface &quick() const { return m_quick; }

private:
    // Whether the factory asked about this class name may take the object's node over: only for
    // its own class, asked first, and not while Qt Quick builds the node taken over.
    [[nodiscard]] static bool takesOver(const QString &className, const QObject &object);
    // Qt Quick's node of the object, built now, or null.
    [[nodiscard]] static QAccessibleInterface *quickNodeOf(QObject &object);
    template<typename Node> static QAccessibleInterface *factory(const QString &className, QObject *object)
    {
        if (object == nullptr || !Node::wants(*object) || !takesOver(className, *object))
            return nullptr;
        QAccessibleInterface *quick = quickNodeOf(*object);
        return quick ? new Node(*quick) : nullptr;
    }

    QAccessibleInterface &m_quick;
    QAccessible::Id m_quickID;
};
