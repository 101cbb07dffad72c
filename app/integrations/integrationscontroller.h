#pragma once

#include "app/models/livequerymodel.h"

#include <QDateTime>
#include <QObject>
#include <QSet>
#include <QUrl>
#include <QUuid>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class AppleCalendarProvider;
class CalendarAccount;
class CalendarSyncService;
class ExternalCalendar;
struct ExternalCalendarRow;
class ModelContext;
class SettingsStore;
class UserDefaults;

// The C++ side of the calendar integrations page: which accounts it lists, what each card and
// calendar row shows, and what their switches, pickers and buttons do. The calendars on this
// computer are the iCalendar folders and files the user picks; the settings keep the choice.
class IntegrationsController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application makes the integrations controller")
    /// One row per listed account, with the roles object, displayName, symbol, tint, modeText,
    /// isLive, isEnabled, switchHelp, statusText, hasError, showsConnect, isSyncing, countText,
    /// expanded and calendars (ExternalCalendarRow values in name order).
    Q_PROPERTY(LiveQueryModel *accounts READ accounts CONSTANT)
    Q_PROPERTY(QString footnote READ footnote NOTIFY footnoteChanged)

public:
    IntegrationsController(ModelContext &context, CalendarSyncService &sync, AppleCalendarProvider &systemCalendar,
                           SettingsStore &settings, UserDefaults &defaults, QObject *parent = nullptr);

    [[nodiscard]] LiveQueryModel *accounts() { return &m_accounts; }
    [[nodiscard]] QString footnote() const;

    // "Not synced yet", or "Last synced " and the time, with the day when it is not today.
    [[nodiscard]] static QString lastSyncText(const std::optional<QDateTime> &lastSyncAt);

    // Seeds the default accounts the first time and imports every enabled one.
    Q_INVOKABLE void appear();
    Q_INVOKABLE void setEnabled(QObject *account, bool enabled);
    Q_INVOKABLE void syncNow(QObject *account);
    Q_INVOKABLE void toggleExpanded(QObject *account);
    // Shows or hides the names of the calendar's files that could not be read.
    Q_INVOKABLE void toggleProblemFiles(QObject *calendar);
    // Adds a folder or .ics file the user chose to the calendars on this computer and imports them.
    Q_INVOKABLE void addSource(const QUrl &source);
    Q_INVOKABLE void setCalendarVisible(QObject *calendar, bool visible);
    // The mode at this index of the mode box: "off", "oneWay", "twoWay".
    Q_INVOKABLE void setCalendarSyncMode(QObject *calendar, int modeIndex);
    Q_INVOKABLE void setCalendarColor(QObject *calendar, const QString &colorHex);

Q_SIGNALS:
    void footnoteChanged();

private:
    void addRoles();
    // The calendars of these accounts changed: their rows show it.
    void refreshAccounts(const QSet<QUuid> &accountIDs);
    void followCalendars(const ModelChanges &changes);
    void followSyncing();
    void resync(CalendarAccount *account);
    [[nodiscard]] bool isAdmin() const;
    [[nodiscard]] QVariantList calendarRows(const CalendarAccount &account) const;
    [[nodiscard]] ExternalCalendarRow calendarRow(ExternalCalendar *calendar, bool allowsTwoWay) const;
    void saveCalendarChange(ExternalCalendar *calendar);

    ModelContext &m_context;
    CalendarSyncService &m_sync;
    AppleCalendarProvider &m_systemCalendar;
    SettingsStore &m_settings;
    UserDefaults &m_defaults;
    QSet<QUuid> m_expanded;
    QSet<QUuid> m_problemFilesShown;
    QSet<QUuid> m_syncing;
    LiveQueryModel m_accounts;
};
