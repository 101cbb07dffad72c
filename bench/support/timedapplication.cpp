/*
 * Wraps notify() to time outermost deliveries and hand each to the observer. A depth counter,
 * shared with the Enclosed guards callers hold, tells outermost from nested.
 */
#include "bench/support/timedapplication.h"

#include <QElapsedTimer>
#include <QMetaEnum>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {
QString describeDelivery(const QObject *receiver, const QEvent *event)
{
    // A type without a key in the enum gives null, which leaves the name empty.
    QString what = QString::fromLatin1(QMetaEnum::fromType<QEvent::Type>().valueToKey(event->type()));
    if (const auto *timer = qobject_cast<const QTimer *>(receiver))
        what += u", %1 ms,"_s.arg(timer->interval());
    what += u" to "_s + QString::fromLatin1(receiver->metaObject()->className());
    if (const QObject *parent = receiver->parent())
        what += u" in "_s + QString::fromLatin1(parent->metaObject()->className());
    return what;
}
} // namespace

TimedApplication::TimedApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

bool TimedApplication::notify(QObject *receiver, QEvent *event)
{
    if (!m_observer || m_depth > 0)
        return QApplication::notify(receiver, event);
    // Held until the return, so events delivered while the observer itself runs are not reported
    // either.
    const Enclosed inside(*this);
    // Described before the timer starts, which keeps the formatting out of the figure.
    Delivery delivery { describeDelivery(receiver, event), event->type(), receiver, 0 };
    QElapsedTimer timer;
    timer.start();
    const bool handled = QApplication::notify(receiver, event);
    delivery.nanoseconds = timer.nsecsElapsed();
    m_observer(delivery);
    return handled;
}
