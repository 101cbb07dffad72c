#pragma once

#include "app/launch/launchoptions.h"
#include "app/launch/launchsequence.h"
#include "app/store/storefailure.h"
#include "app/store/storeopening.h"
#include "platform/singleinstance.h"
#include "platform/store/modelcontainer.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class AppState;
class FirstFrameWait;
class FirstRun;
class ModelContainer;
class QQuickWindow;
class SettingsStore;
class TimerSource;
class UserDefaults;

// The application object: it keeps one instance running, opens the store, owns the navigation
// state that every window shares, routes links into it and starts the services. main() only
// calls it in order.
class ApplicationShell : public QObject {
    Q_OBJECT
    /// A damaged store was set aside; true until the user acknowledges the alert.
    Q_PROPERTY(bool storeRecoveryPresented READ storeRecoveryPresented NOTIFY storeRecoveryPresentedChanged)

public:
    struct Options {
        // In memory, with no file touched and no service started.
        bool isTestRun = false;
        StoreOpening::Location location;
        QString instanceName;
        // Who is at the other end of the instance socket: the system's answer outside tests.
        SingleInstance::PeerUserId peerUserId = &SingleInstance::systemPeerUserId;
        // Why the shared container could not be made (the system's error number), when that left
        // the store path empty outside a test run.
        int dataFolderError = 0;

        // A test run when "XCTestConfigurationFilePath" is set (any value); otherwise the store in
        // the shared container.
        [[nodiscard]] static Options fromEnvironment();
    };

    ApplicationShell(Options options, UserDefaults &defaults, SettingsStore &settings, QObject *parent = nullptr);
    ~ApplicationShell() override;

    // True when another instance runs and took the launch's link (or a request to raise its
    // window) with its launcher's activation: this process should then exit. Otherwise this
    // becomes the instance that later launches hand their links to, and opens its own link. A
    // launch started hidden (the login autostart) leaves a running instance's window as it is. A
    // listener that runs as another user is handed nothing: this launch then runs on its own.
    [[nodiscard]] bool handOffToRunningInstance(const LaunchOptions &launch);

    // Opens the store and makes the first-run gate over it; false with the message to stop on
    // when it can't be opened.
    [[nodiscard]] bool openStore(QString *fatalMessage,
                                 const StoreOpening::OpenFunction &openContainer = &ModelContainer::open);
    // Why the store didn't open; set when openStore() failed.
    [[nodiscard]] const StoreFailure &storeFailure() const { return m_storeFailure; }
    // After a failure for an earlier version's store that can't be read: the next openStore()
    // starts without bringing it over, and leaves its files where they are.
    void leaveLegacyStoreBehind();
    // What the user reads when the earlier version's store can't be read, for a failure of that kind.
    [[nodiscard]] static QString legacyUnreadableMessage(StoreErrorKind kind);
    [[nodiscard]] ModelContainer *container() const { return m_container.get(); }

    [[nodiscard]] AppState &appState();
    // Set once the store is open.
    [[nodiscard]] FirstRun *firstRun() const { return m_firstRun.get(); }
    [[nodiscard]] LaunchSequence &launchSequence() { return m_launchSequence; }
    // Runs the launch sequence once, except in a test run.
    void startServices();
    // The same, but only the steps the window's first frame shows run now, the others once the
    // window has shown that frame; with no window (started to the tray) all run now.
    void startServicesAfterFirstFrame(QQuickWindow *window, TimerSource &timers);

    // The last step of quitting, once everything else has written: the final save, the file
    // closed, its lock released and the records left to the process exit, which frees them faster
    // than one by one; then the instance socket goes, so the next launch starts on its own.
    void closeForExit();

    // Routes a "quorvale://" link (or "raise") into the shared state and raises the windows, with
    // the launcher's permission to take the focus.
    void openLink(const QString &link, const LaunchActivation &activation = {});

    [[nodiscard]] bool storeRecoveryPresented() const;
    Q_INVOKABLE void acknowledgeStoreRecovery();

Q_SIGNALS:
    void storeRecoveryPresentedChanged();
    // A link or a second launch asks for a window in front; the activation its launcher gave, if any.
    void activationRequested(const LaunchActivation &activation);

private:
    // Hands the message to the instance that holds the store; true when it took it.
    [[nodiscard]] bool handOffToStoreHolder(const QString &message) const;
    // What the store-failure window says when the data folder could not be made.
    [[nodiscard]] static QString dataFolderMessage(int systemError);
    Options m_options;
    UserDefaults &m_defaults;
    SettingsStore &m_settings;
    SingleInstance m_instance;
    std::unique_ptr<ModelContainer> m_container;
    StoreFailure m_storeFailure;
    std::unique_ptr<AppState> m_appState;
    std::unique_ptr<FirstRun> m_firstRun;
    LaunchSequence m_launchSequence;
    std::unique_ptr<FirstFrameWait> m_firstFrameWait;
};
