#pragma once

#include "app/models/livequerymodel.h"

#include <QColor>
#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <memory>

class DevConsole;
class ModelContext;
class RemoteFlags;
class SettingsStore;
class SyncEngine;
class ThemeManager;
class Timer;
class TimerSource;

// The Sync tab: the sync method, the account, the status with its waiting changes, the
// administrators' choice of back end, the resolved conflicts and deleting the account. The
// method is never stored; it follows from "sync.enabled" and "sync.backend".
class SyncTabController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(Method method READ method NOTIFY changed)
    /// The Quorvale Cloud row's check: the cloud is the method and no developer service stands in.
    Q_PROPERTY(bool usesCloud READ usesCloud NOTIFY changed)
    Q_PROPERTY(bool isSignedIn READ isSignedIn NOTIFY changed)
    /// The operators' announcement as plain text; empty for none.
    Q_PROPERTY(QString announcement READ announcement NOTIFY changed)
    Q_PROPERTY(QString methodFooter READ methodFooter NOTIFY changed)
    Q_PROPERTY(QString accountFooter READ accountFooter NOTIFY changed)
    Q_PROPERTY(QString statusTitle READ statusTitle NOTIFY changed)
    Q_PROPERTY(QString statusSubtitle READ statusSubtitle NOTIFY changed)
    Q_PROPERTY(QColor statusColor READ statusColor NOTIFY changed)
    Q_PROPERTY(bool isSyncing READ isSyncing NOTIFY changed)
    Q_PROPERTY(bool canSyncNow READ canSyncNow NOTIFY changed)
    Q_PROPERTY(qsizetype pendingCount READ pendingCount NOTIFY changed)
    Q_PROPERTY(QString pendingText READ pendingText NOTIFY changed)
    Q_PROPERTY(bool isOnline READ isOnline NOTIFY changed)
    Q_PROPERTY(bool isAdmin READ isAdmin NOTIFY changed)
    /// The developer picker's back ends as MenuChoices whose value is the stored word.
    Q_PROPERTY(QVariantList backendChoices READ backendChoices NOTIFY changed)
    Q_PROPERTY(int backendIndex READ backendIndex NOTIFY changed)
    Q_PROPERTY(bool showsCustomProject READ showsCustomProject NOTIFY changed)
    Q_PROPERTY(QString projectURL READ projectURL NOTIFY changed)
    Q_PROPERTY(QString projectKey READ projectKey NOTIFY changed)
    Q_PROPERTY(qsizetype conflictCount READ conflictCount NOTIFY changed)
    Q_PROPERTY(QString conflictSummary READ conflictSummary NOTIFY changed)
    /// The newest ten conflicts, with the roles title, detail, badgeText, badgeColor and age.
    Q_PROPERTY(LiveQueryModel *conflicts READ conflicts CONSTANT)
    Q_PROPERTY(bool isDeletingAccount READ isDeletingAccount NOTIFY changed)
    Q_PROPERTY(QString deleteAccountSubtitle READ deleteAccountSubtitle NOTIFY changed)
    Q_PROPERTY(bool deleteAccountFailed READ deleteAccountFailed NOTIFY changed)
    Q_PROPERTY(bool connectingICloud READ connectingICloud NOTIFY changed)
    Q_PROPERTY(QString icloudSubtitle READ icloudSubtitle NOTIFY changed)

public:
    enum class Method { Cloud, ICloud, Off };
    Q_ENUM(Method)

    explicit SyncTabController(QObject *parent = nullptr);
    SyncTabController(SyncEngine &engine, SettingsStore &settings, ModelContext &context, ThemeManager &theme,
                      TimerSource &timers, DevConsole *console, RemoteFlags *flags, QObject *parent = nullptr);
    ~SyncTabController() override;

    void classBegin() override;
    void componentComplete() override { }

    [[nodiscard]] Method method() const;
    [[nodiscard]] bool usesCloud() const;
    [[nodiscard]] bool isSignedIn() const;
    [[nodiscard]] QString announcement() const;
    [[nodiscard]] bool usesDeveloperService() const;
    [[nodiscard]] QString methodFooter() const;
    [[nodiscard]] QString accountFooter() const;
    [[nodiscard]] QString statusTitle() const;
    [[nodiscard]] QString statusSubtitle() const;
    [[nodiscard]] QColor statusColor() const;
    [[nodiscard]] bool isSyncing() const;
    [[nodiscard]] bool canSyncNow() const;
    [[nodiscard]] qsizetype pendingCount() const;
    [[nodiscard]] QString pendingText() const;
    [[nodiscard]] bool isOnline() const;
    [[nodiscard]] bool isAdmin() const;
    [[nodiscard]] QVariantList backendChoices() const;
    [[nodiscard]] int backendIndex() const;
    [[nodiscard]] bool showsCustomProject() const;
    [[nodiscard]] QString projectURL() const;
    [[nodiscard]] QString projectKey() const;
    [[nodiscard]] qsizetype conflictCount() const;
    [[nodiscard]] QString conflictSummary() const;
    [[nodiscard]] LiveQueryModel *conflicts() { return &m_conflicts; }
    [[nodiscard]] bool isDeletingAccount() const { return m_isDeletingAccount; }
    [[nodiscard]] QString deleteAccountSubtitle() const;
    [[nodiscard]] bool deleteAccountFailed() const { return !m_deleteAccountError.isEmpty(); }
    [[nodiscard]] bool connectingICloud() const { return m_connectingICloud; }
    [[nodiscard]] QString icloudSubtitle() const;

    // The tab appeared: ask the console whether the account administers the service.
    Q_INVOKABLE void refreshAdminStatus();
    Q_INVOKABLE void chooseCloud();
    Q_INVOKABLE void chooseOff();
    Q_INVOKABLE void syncNow();
    // Another back end, or another address or key of the custom project: the old session
    // belongs to the old server, so it ends before the new back end restores its own.
    Q_INVOKABLE void chooseBackend(const QString &backend);
    Q_INVOKABLE void setProjectURL(const QString &url);
    Q_INVOKABLE void setProjectKey(const QString &key);
    Q_INVOKABLE void clearConflicts();
    Q_INVOKABLE void deleteAccount();
    Q_INVOKABLE void connectICloud();

Q_SIGNALS:
    void changed();

private:
    void attach(SyncEngine &engine, SettingsStore &settings, ModelContext &context, ThemeManager &theme,
                TimerSource &timers, DevConsole *console, RemoteFlags *flags);
    // How long ago the last sync and each conflict were moves on with the clock.
    void refreshAges();
    void reloadConflicts();
    void switchServer();
    // Adopts the new back end's stored session, then queues the first upload for it.
    void restoreAndUpload();

    SyncEngine *m_engine = nullptr;
    SettingsStore *m_settings = nullptr;
    ModelContext *m_context = nullptr;
    ThemeManager *m_theme = nullptr;
    DevConsole *m_console = nullptr;
    RemoteFlags *m_flags = nullptr;
    LiveQueryModel m_conflicts { this };
    std::unique_ptr<Timer> m_ageTimer;
    bool m_isDeletingAccount = false;
    QString m_deleteAccountError;
    bool m_connectingICloud = false;
    QString m_icloudError;
};
