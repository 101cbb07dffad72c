#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>

// Keeps the desktop widgets' snapshot fresh: every request restarts a short wait, and the
// snapshot is rebuilt once when the wait ends, so a burst of edits costs one build.
class WidgetSnapshotBuilder : public QObject {
    Q_OBJECT
public:
    using BuildStep = std::function<void()>;
    static constexpr std::chrono::milliseconds defaultDelay { 2000 };

    explicit WidgetSnapshotBuilder(std::chrono::milliseconds delay = defaultDelay, QObject *parent = nullptr);

    // The builder the application installed; using it before is a wiring error.
    [[nodiscard]] static WidgetSnapshotBuilder &shared();
    // Returns the builder it replaces.
    static WidgetSnapshotBuilder *setShared(WidgetSnapshotBuilder *builder);

    // Installed at launch once the store is open; until then a finished wait builds nothing.
    void setBuildStep(BuildStep step);
    void requestRefresh();

private:
    void build();

    QTimer m_timer;
    BuildStep m_buildStep;
};
