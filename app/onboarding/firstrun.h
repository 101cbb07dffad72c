#pragma once

#include <QObject>
#include <QStringList>

class AppState;
class ModelContext;
class SettingsStore;

// Whether the first-run sheet is due, and the end of it: the picked use cases seed the store
// and the preferences. The one instance is made by the application shell.
class FirstRun : public QObject {
    Q_OBJECT
    /// True until onboarding is done; every main window shows the sheet while it is.
    Q_PROPERTY(bool needed READ needed NOTIFY neededChanged)

public:
    FirstRun(ModelContext &context, AppState &appState, SettingsStore &settings, QObject *parent = nullptr);

    [[nodiscard]] bool needed() const;
    // Seeds for the use cases (raw values, in the order picked); unknown values are skipped.
    Q_INVOKABLE void finish(const QStringList &selection);

Q_SIGNALS:
    void neededChanged();

private:
    ModelContext &m_context;
    AppState &m_appState;
    SettingsStore &m_settings;
};
