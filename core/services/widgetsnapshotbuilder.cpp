#include "widgetsnapshotbuilder.h"

namespace {
WidgetSnapshotBuilder *&installedBuilder()
{
    static WidgetSnapshotBuilder *builder = nullptr;
    return builder;
}
} // namespace

WidgetSnapshotBuilder::WidgetSnapshotBuilder(std::chrono::milliseconds delay, QObject *parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(delay);
    connect(&m_timer, &QTimer::timeout, this, &WidgetSnapshotBuilder::build);
}

WidgetSnapshotBuilder &WidgetSnapshotBuilder::shared()
{
    if (WidgetSnapshotBuilder *builder = installedBuilder())
        return *builder;
    static WidgetSnapshotBuilder fallback;
    return fallback;
}

void WidgetSnapshotBuilder::setShared(WidgetSnapshotBuilder *builder)
{
    installedBuilder() = builder;
}

void WidgetSnapshotBuilder::setBuildStep(BuildStep step)
{
    m_buildStep = std::move(step);
}

void WidgetSnapshotBuilder::requestRefresh()
{
    m_timer.start();
}

void WidgetSnapshotBuilder::build()
{
    if (m_buildStep)
        m_buildStep();
}
