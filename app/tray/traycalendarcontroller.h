#pragma once

#include "app/models/livequerymodel.h"
#include "app/tray/trayagenda.h"

#include <QHash>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class AppState;
class TrayNavigation;
class ModelContext;
class SettingsStore;
class ThemeManager;

// The tray panel's calendar tab: a day header and the entries of each of the next seven days
// that holds any. A click on an entry opens the main window's calendar at its day.
class TrayCalendarController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The tray panel's calendar tab is made by the application")
    /// Day headers and entries; an entry's roles are its title, time, colour and whether it is past.
    /// A header's count is how many of its day's entries are not listed.
    Q_PROPERTY(LiveQueryModel *rows READ rows CONSTANT)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY changed)

public:
    TrayCalendarController(ModelContext &context, AppState &appState, SettingsStore &settings, ThemeManager &theme,
                           TrayNavigation &navigation, QObject *parent = nullptr);

    [[nodiscard]] LiveQueryModel *rows() { return &m_rows; }
    [[nodiscard]] bool isEmpty() const { return m_items.isEmpty(); }

    // Opens the day of the entry of this record.
    Q_INVOKABLE void open(QObject *record);
    // Opens the day of a header (its section id), where all of its entries are.
    Q_INVOKABLE void openDay(const QString &dayID);
    // "+12 more": the entries of a day the list leaves out.
    [[nodiscard]] Q_INVOKABLE QString moreText(int count) const;
    void setActive(bool active);

Q_SIGNALS:
    void changed();

private:
    void refresh();
    [[nodiscard]] TrayAgenda::Item itemOf(const PersistentModel &record) const;

    ModelContext &m_context;
    AppState &m_appState;
    SettingsStore &m_settings;
    ThemeManager &m_theme;
    TrayNavigation &m_navigation;
    LiveQueryModel m_rows;
    QHash<const PersistentModel *, TrayAgenda::Item> m_items;
    bool m_active = false;
};
