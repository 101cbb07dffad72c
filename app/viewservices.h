#pragma once

#include <QObject>
#include <memory>

class AppState;
class CalendarRecords;
class CalendarSyncService;
class DevConsole;
class FocusEngine;
class ForestAmbientPlayer;
class GroveMiniTimer;
class GroveRewarder;
class LocalAccount;
class ModelContext;
class PlantImageCache;
class RemoteFlags;
class SearchEngine;
class SettingsStore;
class SyncEngine;
class TaskIndex;
class ThemeManager;
class TimerSource;
class WidgetSnapshotBuilder;

// Where the controllers and items that QML creates take their collaborators: the windows fill
// one per process and publish it to their engine as the singleton `Services`. Such a type
// implements QQmlParserStatus and reads what it needs in classBegin(), before QML sets any of
// its properties; C++ and tests construct it with its collaborators instead.
class ViewServices : public QObject {
    Q_OBJECT

public:
    struct Collaborators {
        ModelContext &context;
        SettingsStore &settings;
        ThemeManager &theme;
        FocusEngine &focusEngine;
        GroveRewarder &groveRewarder;
        ForestAmbientPlayer &ambientPlayer;
        GroveMiniTimer &miniTimer;
        PlantImageCache &plantImages;
        // The calendar section's.
        AppState &appState;
        LocalAccount &localAccount;
        CalendarSyncService &calendarSync;
        WidgetSnapshotBuilder &widgetSnapshots;
        // The account and sharing settings: the engine, and the console and announcement where the
        // application has them.
        SyncEngine &syncEngine;
        // What the edit paths read about every task, kept by difference.
        TaskIndex &taskIndex;
        // What the views' waits run on.
        TimerSource &timers;
        DevConsole *devConsole = nullptr;
        RemoteFlags *remoteFlags = nullptr;
    };

    explicit ViewServices(const Collaborators &collaborators, QObject *parent = nullptr);
    ~ViewServices() override;

    [[nodiscard]] ModelContext &context() const { return m_collaborators.context; }
    [[nodiscard]] SettingsStore &settings() const { return m_collaborators.settings; }
    [[nodiscard]] ThemeManager &theme() const { return m_collaborators.theme; }
    [[nodiscard]] FocusEngine &focusEngine() const { return m_collaborators.focusEngine; }
    [[nodiscard]] GroveRewarder &groveRewarder() const { return m_collaborators.groveRewarder; }
    [[nodiscard]] ForestAmbientPlayer &ambientPlayer() const { return m_collaborators.ambientPlayer; }
    [[nodiscard]] GroveMiniTimer &miniTimer() const { return m_collaborators.miniTimer; }
    [[nodiscard]] PlantImageCache &plantImages() const { return m_collaborators.plantImages; }
    [[nodiscard]] AppState &appState() const { return m_collaborators.appState; }
    [[nodiscard]] LocalAccount &localAccount() const { return m_collaborators.localAccount; }
    [[nodiscard]] CalendarSyncService &calendarSync() const { return m_collaborators.calendarSync; }
    [[nodiscard]] WidgetSnapshotBuilder &widgetSnapshots() const { return m_collaborators.widgetSnapshots; }
    [[nodiscard]] SyncEngine &syncEngine() const { return m_collaborators.syncEngine; }
    [[nodiscard]] DevConsole *devConsole() const { return m_collaborators.devConsole; }
    [[nodiscard]] RemoteFlags *remoteFlags() const { return m_collaborators.remoteFlags; }
    [[nodiscard]] TaskIndex &taskIndex() const { return m_collaborators.taskIndex; }
    [[nodiscard]] TimerSource &timers() const { return m_collaborators.timers; }
    // The search overlay's: made on first use and following the context from then on, so each
    // opening of the overlay finds the tasks already indexed.
    [[nodiscard]] SearchEngine &searchEngine();
    // What the calendar's views draw from, made on first use: one reading of the records for the
    // container and every day, cell and chip.
    [[nodiscard]] CalendarRecords &calendarRecords();

    // The services published to the engine that created the object; the object must come from
    // QML, and from classBegin() on.
    [[nodiscard]] static ViewServices &of(const QObject *object);

private:
    Collaborators m_collaborators;
    std::unique_ptr<SearchEngine> m_searchEngine;
    std::unique_ptr<CalendarRecords> m_calendarRecords;
};
