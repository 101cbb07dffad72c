#pragma once

#include "core/services/shell/localaccount.h"
#include "core/services/shell/settingsstore.h"
#include "core/services/sync/democloudlaunch.h"
#include "core/services/sync/syncengine.h"
#include "core/services/widget/widgetsnapshotbuilder.h"
#include "platform/memoryuserdefaults.h"
#include "platform/notifications/memorynotificationcenter.h"
#include "platform/serviceslot.h"
#include "tests/support/fakeclock.h"
#include "tests/support/memorystore.h"
#include "tests/support/zonedcalendar.h"

#include <QJsonObject>
#include <QRandomGenerator>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <vector>

// Where the simulated installations sync: the account they share and each one's back end.
class SimulatedCloud {
public:
    virtual ~SimulatedCloud() = default;
    // The account every installation is signed in to; asked once, before any back end is made.
    [[nodiscard]] virtual SyncSession account() = 0;
    // Another account, for installations of a partner; none where the cloud has only one.
    [[nodiscard]] virtual std::optional<SyncSession> partnerAccount() { return std::nullopt; }
    // A back end for a device of the account or the partner's account.
    [[nodiscard]] virtual std::unique_ptr<SyncBackend> makeBackend(const QUuid &deviceID, const QUuid &accountID) = 0;
    // The changes other accounts wrote that the account's installations read, where the cloud
    // can tell.
    [[nodiscard]] virtual QList<RemoteChange> readFromOthersBy(const QUuid &) { return {}; }
};

// A demo cloud folder of its own, answering at once. Its account and the partner are paired, as
// only a current partner's changes count.
class DemoCloudFolder : public SimulatedCloud {
public:
    [[nodiscard]] SyncSession account() override;
    [[nodiscard]] std::optional<SyncSession> partnerAccount() override;
    [[nodiscard]] std::unique_ptr<SyncBackend> makeBackend(const QUuid &deviceID, const QUuid &accountID) override;
    [[nodiscard]] QList<RemoteChange> readFromOthersBy(const QUuid &account) override;
    // Pairs the account with the demo's own simulated partner, which acts at the next pull.
    void pairWithItsPartner();

private:
    QTemporaryDir m_folder;
    DemoCloudLaunch m_launch;
    std::optional<SyncSession> m_account;
};

// Several installations of the application, each with its own store, user defaults and sync
// engine, signed in to one account of one cloud (a demo cloud folder unless given), and as many of a
// partner's after them. A seed drives random edits, offline periods, clocks apart (by up to two
// seconds either way, or the spread given) and
// passes in random order; afterwards every installation syncs until nothing moves and the stores
// of the account's installations are compared record by record.
class SyncSimulation {
public:
    explicit SyncSimulation(quint32 seed, std::unique_ptr<SimulatedCloud> cloud = std::make_unique<DemoCloudFolder>(),
                            int installations = 3, int partnerInstallations = 0, qint64 clockSpreadMSecs = 2000);
    ~SyncSimulation();
    SyncSimulation(const SyncSimulation &) = delete;
    SyncSimulation &operator=(const SyncSimulation &) = delete;

    // Runs that many random steps: an edit, a pass, or a trip offline or back.
    void run(int steps);
    // Everyone online, then passes round the installations until none has anything to send.
    void settle();
    // What differs between the first installation's records and those of the account's other
    // installations, and which installation still has changes waiting; empty when they have
    // converged.
    [[nodiscard]] QStringList differences() const;

    // For scripted cases: one installation's store, a pass of it, and the clock all of them read.
    [[nodiscard]] ModelContext &store(int installation) const;
    void pass(int installation);
    [[nodiscard]] FakeClock &clock() { return m_clock; }
    [[nodiscard]] SimulatedCloud &cloud() const { return *m_cloud; }
    // The installations, the account's first; which are the partner's.
    [[nodiscard]] int installationCount() const { return int(m_installations.size()); }
    [[nodiscard]] bool isPartners(int installation) const { return installation >= m_accountInstallations; }
    // The newest time of the server's the installation has pulled, if any.
    [[nodiscard]] std::optional<QDateTime> newestServerTimeSeen(int installation) const;
    // How far the installation's clock is off, in milliseconds.
    [[nodiscard]] qint64 clockSkew(int installation) const;
    void setOnline(int installation, bool online);
    [[nodiscard]] bool isOnline(int installation) const;
    // Whether the installation has changes it has not sent yet.
    [[nodiscard]] bool hasWaiting(int installation) const;
    // Pushes a task's payload into the cloud as a writer of the account beside the installations
    // made it at that time, as an older release does: without field times.
    void pushAsOtherWriter(const QUuid &writer, const QJsonObject &task, const QDateTime &madeAt);

private:
    struct Installation;

    void edit(Installation &installation);
    void pass(Installation &installation);
    [[nodiscard]] int pick(int count);

    QRandomGenerator m_random;
    ZonedCalendar m_calendar { "Europe/Berlin" };
    FakeClock m_clock;
    MemoryUserDefaults m_sharedDefaults;
    SettingsStore m_settings { m_sharedDefaults };
    MemoryNotificationCenter m_notifications;
    ScopedInstallation<NotificationCenter *> m_notificationsInstallation { &NotificationCenter::setCurrent,
                                                                           &m_notifications };
    std::unique_ptr<SimulatedCloud> m_cloud;
    std::vector<std::unique_ptr<Installation>> m_installations;
    int m_accountInstallations = 0;
};
