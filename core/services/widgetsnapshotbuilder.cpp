#include "widgetsnapshotbuilder.h"

#include "serviceslot.h"

namespace {
constinit ServiceSlot<WidgetSnapshotBuilder> installedBuilder("WidgetSnapshotBuilder::shared");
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
    return installedBuilder.get();
}

WidgetSnapshotBuilder *WidgetSnapshotBuilder::setShared(WidgetSnapshotBuilder *builder)
{
    return installedBuilder.install(builder);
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
