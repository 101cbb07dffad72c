#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class AppState;
class CalendarSyncService;
class ModelContext;
class SettingsStore;

// What the Calendar section shows and where its imported events come from: the toolbar's filter
// menu, the refresh of the imported calendars and the way to their settings.
class CalendarFilterController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the calendar container controller")
    Q_PROPERTY(bool showTasks READ showTasks NOTIFY filtersChanged)
    Q_PROPERTY(bool showCompleted READ showCompleted NOTIFY filtersChanged)
    Q_PROPERTY(bool showExternal READ showExternal NOTIFY filtersChanged)
    Q_PROPERTY(bool isSyncing READ isSyncing NOTIFY isSyncingChanged)

public:
    CalendarFilterController(ModelContext &context, SettingsStore &settings, AppState &appState,
                             CalendarSyncService &sync, QObject *parent = nullptr);

    [[nodiscard]] bool showTasks() const;
    [[nodiscard]] bool showCompleted() const;
    [[nodiscard]] bool showExternal() const;
    [[nodiscard]] bool isSyncing() const;

    Q_INVOKABLE void setShowTasks(bool shown);
    Q_INVOKABLE void setShowCompleted(bool shown);
    Q_INVOKABLE void setShowExternal(bool shown);
    Q_INVOKABLE void openIntegrations();
    Q_INVOKABLE void refresh();

Q_SIGNALS:
    void filtersChanged();
    void isSyncingChanged();

private:
    ModelContext &m_context;
    SettingsStore &m_settings;
    AppState &m_appState;
    CalendarSyncService &m_sync;
};
