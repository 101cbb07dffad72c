#pragma once

#include "core/models/appsection.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class AppState;
class LoginEntries;
class SettingsStore;

// The General tab: what the window opens to, which optional sections exist, where quick-add
// tasks land, the first day of the week and whether Quorvale opens at login. Switching a section
// off also moves the window and the start-up choice away from it.
class SettingsGeneralController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The settings sheet makes its tab controllers")
    /// The visible sections as MenuChoices (label, symbol, value: the raw value, isCurrent).
    Q_PROPERTY(QVariantList startupChoices READ startupChoices NOTIFY choicesChanged)
    Q_PROPERTY(QVariantList smartListChoices READ smartListChoices NOTIFY choicesChanged)
    /// "Current list" (true) and "Inbox" (false).
    Q_PROPERTY(QVariantList quickAddChoices READ quickAddChoices NOTIFY choicesChanged)
    /// "System" (0), "Sunday" (1) and "Monday" (2).
    Q_PROPERTY(QVariantList weekdayChoices READ weekdayChoices NOTIFY choicesChanged)
    /// Whether the switch for the login entries shows: not without them.
    Q_PROPERTY(bool hasLoginEntries READ hasLoginEntries CONSTANT)
    Q_PROPERTY(bool opensAtLogin READ opensAtLogin NOTIFY opensAtLoginChanged)
    /// What opening at login does, or why the last change of it failed.
    Q_PROPERTY(QString loginSubtitle READ loginSubtitle NOTIFY opensAtLoginChanged)

public:
    SettingsGeneralController(AppState &appState, SettingsStore &settings, LoginEntries *loginEntries = nullptr,
                              QObject *parent = nullptr);

    [[nodiscard]] QVariantList startupChoices() const;
    [[nodiscard]] QVariantList smartListChoices() const;
    [[nodiscard]] QVariantList quickAddChoices() const;
    [[nodiscard]] QVariantList weekdayChoices() const;
    [[nodiscard]] bool hasLoginEntries() const { return m_loginEntries != nullptr; }
    [[nodiscard]] bool opensAtLogin() const;
    [[nodiscard]] QString loginSubtitle() const;

    Q_INVOKABLE void setHabitsEnabled(bool enabled);
    Q_INVOKABLE void setMatrixEnabled(bool enabled);
    // The start-up section and smart list, where quick-add lands and the first weekday, as chosen.
    Q_INVOKABLE void setStartupSection(const QString &value);
    Q_INVOKABLE void setStartupSmartList(const QString &value);
    Q_INVOKABLE void setQuickAddDefaultsToCurrentList(bool value);
    Q_INVOKABLE void setFirstWeekday(qint64 value);
    // Writes the login entries; a failure leaves the switch as the entries are and says why.
    Q_INVOKABLE void setOpensAtLogin(bool opens);

Q_SIGNALS:
    void choicesChanged();
    void opensAtLoginChanged();

private:
    // Stores the switch; switching off leaves the section wherever it is shown or opened to.
    void setFeature(void (SettingsStore::*set)(bool), AppSection section, bool enabled);

    AppState &m_appState;
    SettingsStore &m_settings;
    LoginEntries *m_loginEntries;
    QString m_loginProblem;
};
