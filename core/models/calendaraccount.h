/*
 * Holds one account's settings and last sync outcome as plain fields, and its calendars as a
 * relation kept by the base class. C++ gets typed getters and setters; QML gets read-only
 * properties, with the optional values and the calendar list converted by private getters.
 */
#pragma once

#include "platform/store/persistentmodel.h"
#include "platform/store/qmlform.h"

#include <QDateTime>
#include <QString>
#include <optional>

// A forward declaration is enough because only pointers to the type appear here; the source file
// includes the full class.
class ExternalCalendar;

// One source of outside calendars ("apple", "google" or "work"), showing real data ("live") or
// samples ("demo"), with the outcome of its last sync. Deleting it deletes its calendars.
class CalendarAccount : public PersistentModel {
    Q_OBJECT
    Q_PROPERTY(QString provider READ provider NOTIFY changed)
    Q_PROPERTY(QString displayName READ displayName NOTIFY changed)
    Q_PROPERTY(bool isEnabled READ isEnabled NOTIFY changed)
    Q_PROPERTY(QString mode READ mode NOTIFY changed)
    Q_PROPERTY(QVariant lastSyncAt READ lastSyncAtForQml NOTIFY changed)
    Q_PROPERTY(QVariant lastSyncError READ lastSyncErrorForQml NOTIFY changed)
    Q_PROPERTY(QList<QObject *> calendars READ calendarsForQml NOTIFY changed)

public:
    // Its order should match the relation list in staticEntityType(): a new relation belongs at
    // the same place in both.
    enum Relation { CalendarsRelation };

    // CalendarAccount() gives an "apple" account in "demo" mode with an empty display name, so
    // live data has to be asked for by passing or setting the mode.
    explicit CalendarAccount(const QString &provider = QStringLiteral("apple"), const QString &displayName = {},
                             const QString &mode = QStringLiteral("demo"));
    explicit CalendarAccount(const LoadingTag &tag);

    [[nodiscard]] static EntityType &staticEntityType();

    [[nodiscard]] QString provider() const { return m_provider; }
    void setProvider(const QString &value) { assign(m_provider, value, "provider"); }
    [[nodiscard]] QString displayName() const { return m_displayName; }
    void setDisplayName(const QString &value) { assign(m_displayName, value, "displayName"); }
    [[nodiscard]] bool isEnabled() const { return m_isEnabled; }
    void setIsEnabled(bool value) { assign(m_isEnabled, value, "isEnabled"); }
    [[nodiscard]] QString mode() const { return m_mode; }
    void setMode(const QString &value) { assign(m_mode, value, "mode"); }
    [[nodiscard]] std::optional<QDateTime> lastSyncAt() const { return m_lastSyncAt; }
    void setLastSyncAt(const std::optional<QDateTime> &value) { assign(m_lastSyncAt, value, "lastSyncAt"); }
    // No value and an empty string are different states here, so test the optional itself rather
    // than the text.
    [[nodiscard]] std::optional<QString> lastSyncError() const { return m_lastSyncError; }
    void setLastSyncError(const std::optional<QString> &value) { assign(m_lastSyncError, value, "lastSyncError"); }

    [[nodiscard]] QList<ExternalCalendar *> calendars() const;
    void addCalendar(ExternalCalendar *calendar);

private:
    // Hands the calendars over as plain QObject pointers, the element type the property declares,
    // whereas calendars() gives C++ the concrete type.
    [[nodiscard]] QList<QObject *> calendarsForQml() const { return QmlForm::of(toMany(CalendarsRelation)); }
    [[nodiscard]] QVariant lastSyncAtForQml() const { return QmlForm::of(m_lastSyncAt); }
    [[nodiscard]] QVariant lastSyncErrorForQml() const { return QmlForm::of(m_lastSyncError); }

    QString m_provider;
    QString m_displayName;
    // Neither constructor sets this, so it is true until setIsEnabled() or loading changes it.
    bool m_isEnabled = true;
    QString m_mode;
    // Empty until a sync time is set, so a new account is told apart from one that has synced.
    std::optional<QDateTime> m_lastSyncAt;
    std::optional<QString> m_lastSyncError;
};
