/*
 * Holds the state of one widget's view and signals when it changes; the name, view and link are
 * looked up from the kind, which is set once at construction.
 */
#include "widgets/widgetviewcontroller.h"

#include "core/support/colorhex.h"
#include "widgets/snapshotsamples.h"

// Starts with the empty sample and the kind's first size, so there is a state to show before the
// caller sets either.
WidgetViewController::WidgetViewController(WidgetKind kind, LinkOpener openLink, QObject *parent)
    : QObject(parent)
    , m_kind(kind)
    , m_openLink(std::move(openLink))
    , m_snapshot(SnapshotSamples::empty())
    , m_family(WidgetKinds::families(kind).first())
{
}

void WidgetViewController::setSnapshot(const WidgetSnapshot &snapshot)
{
    // Equal content is dropped here, so setting it again doesn't make the bindings update.
    if (m_snapshot == snapshot)
        return;
    m_snapshot = snapshot;
    Q_EMIT changed();
}

void WidgetViewController::setFamily(WidgetFamily family)
{
    if (m_family == family)
        return;
    m_family = family;
    Q_EMIT changed();
}

QColor WidgetViewController::accentColor() const
{
    return ColorHex::color(m_snapshot.accentHex);
}

QString WidgetViewController::displayName() const
{
    return WidgetKinds::displayName(m_kind);
}

QString WidgetViewController::viewName() const
{
    return WidgetKinds::viewName(m_kind);
}

void WidgetViewController::open() const
{
    // The opener is called without a check, so a controller must be given one.
    m_openLink(WidgetKinds::link(m_kind));
}
