#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QQuickItem;

// Tells of items added under some roots while it lives, a turn after they arrive, when QML has
// set what it sets on a new item (its Accessible object among them). A loader or a repeater may
// build long after the roots were walked; this is how a walk keeps up with them. A loader that
// builds in slices places its item before the controls in it are complete, and a control (a
// label with a bound text) makes its Accessible object only as it completes: such a loader is
// told of again once it has loaded.
class ItemTreeGrowth : public QObject {
    Q_OBJECT

public:
    explicit ItemTreeGrowth(QObject *parent = nullptr);

    // Follows the root and every item under it, as they are now and as they come.
    void follow(QQuickItem &root);

Q_SIGNALS:
    // Items came under this one since the last report; it and what it holds are followed.
    void grew(QQuickItem *under);

private Q_SLOTS:
    void childrenChanged();

private:
    void report();

    // The items whose children changed this turn, each once.
    QList<QPointer<QQuickItem>> m_grown;
};
