#pragma once

#include "core/services/shell/appstate.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class FocusEngine;
class ForestAmbientPlayer;
class GroveRewarder;
class ModelChanges;
class ModelContext;

// The C++ side of the Focus section's frame: the tab shown, the grove points, and what the
// section does each time it is shown (the reward step, the ambient sound, the plant of the
// profile, a pending request to focus on a task).
class PomodoroController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(AppState *appState READ appState WRITE setAppState NOTIFY appStateChanged)
    /// 0 the timer, 1 the grove, 2 the statistics.
    Q_PROPERTY(int tab READ tab WRITE setTab NOTIFY tabChanged)
    Q_PROPERTY(QStringList tabTitles READ tabTitles CONSTANT)
    Q_PROPERTY(int points READ points NOTIFY pointsChanged)

public:
    enum Tab { TimerTab, GroveTab, StatsTab };
    Q_ENUM(Tab)

    // Made by QML: takes its collaborators from the view services in classBegin().
    explicit PomodoroController(QObject *parent = nullptr);
    PomodoroController(ModelContext &context, FocusEngine &engine, GroveRewarder &rewarder,
                       ForestAmbientPlayer &ambient, QObject *parent = nullptr);

    void classBegin() override;
    void componentComplete() override { }

    [[nodiscard]] AppState *appState() const { return m_appState; }
    void setAppState(AppState *appState);
    [[nodiscard]] int tab() const { return m_tab; }
    void setTab(int tab);
    [[nodiscard]] QStringList tabTitles() const;
    [[nodiscard]] int points() const { return m_points; }

    // The section came into view.
    Q_INVOKABLE void shown();
    // Opens the settings on their Focus tab.
    Q_INVOKABLE void openSettings();

Q_SIGNALS:
    void appStateChanged();
    void tabChanged();
    void pointsChanged();

private:
    void attach(ModelContext &context, FocusEngine &engine, GroveRewarder &rewarder, ForestAmbientPlayer &ambient);
    void consumeFocusRequest();
    void syncEnginePlant();
    void onStoreChanged(const ModelChanges &changes);
    void refreshPoints();

    ModelContext *m_context = nullptr;
    FocusEngine *m_engine = nullptr;
    GroveRewarder *m_rewarder = nullptr;
    ForestAmbientPlayer *m_ambient = nullptr;
    QPointer<AppState> m_appState;
    QString m_syncedPlantID;
    int m_tab = TimerTab;
    int m_points = 0;
    bool m_shown = false;
};
