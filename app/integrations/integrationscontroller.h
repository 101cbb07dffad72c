#pragma once

#include <QDateTime>
#include <QObject>
#include <QSet>
#include <QTimer>
#include <QUrl>
#include <QUuid>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class AppleCalendarProvider;
class CalendarAccount;
class CalendarSyncService;
class ExternalCalendar;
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
    /// One map per listed account: object, displayName, symbol, tint, modeText, isLive,
    /// isEnabled, statusText, hasError, showsConnect, isSyncing, countText, expanded, calendars
    /// (maps of object, name, colorHex, isVisible, syncModeIndex, allowsTwoWay, problemText,
    /// problemToolTip, showsProblemFiles, problemFiles: maps of name and error).
    Q_PROPERTY(QVariantList accounts READ accounts NOTIFY accountsChanged)
    Q_PROPERTY(QString footnote READ footnote NOTIFY accountsChanged)

public:
    IntegrationsController(ModelContext &context, CalendarSyncService &sync, AppleCalendarProvider &systemCalendar,
                           SettingsStore &settings, UserDefaults &defaults, QObject *parent = nullptr);

    [[nodiscard]] QVariantList accounts() const { return m_accounts; }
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

    // Builds the account maps now instead of on the next turn of the event loop.
    void rebuild();

Q_SIGNALS:
    void accountsChanged();

private:
    void resync(CalendarAccount *account);
    [[nodiscard]] bool isAdmin() const;
    [[nodiscard]] QVariantMap calendarMap(ExternalCalendar *calendar, bool allowsTwoWay) const;
    void saveCalendarChange(ExternalCalendar *calendar);

    ModelContext &m_context;
    CalendarSyncService &m_sync;
    AppleCalendarProvider &m_systemCalendar;
    SettingsStore &m_settings;
    UserDefaults &m_defaults;
    QTimer m_rebuild;
    QSet<QUuid> m_expanded;
    QSet<QUuid> m_problemFilesShown;
    QVariantList m_accounts;
};
