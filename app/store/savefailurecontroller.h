#pragma once

#include "platform/store/storeresult.h"

#include <QObject>
#include <QString>
#include <functional>

class ModelContext;
class UserDefaults;

// What the windows show while the store or the preferences can't save: the reason and "Try Again"
// in a banner, and at quit the choice between trying again and quitting without the unsaved
// changes. Both keep their changes pending and retry by themselves, waiting longer each time; this
// follows their saves and tries again when asked.
class SaveFailureController : public QObject {
    Q_OBJECT
    /// The last save failed and its changes wait to be written.
    Q_PROPERTY(bool failed READ failed NOTIFY failedChanged)
    /// Why, and what the user can do about it.
    Q_PROPERTY(QString message READ message NOTIFY failedChanged)
    /// What a quit now would lose, and what it keeps for the next start.
    Q_PROPERTY(QString quitConsequence READ quitConsequence NOTIFY failedChanged)
    /// A quit waits for the user to try again or to quit without the changes.
    Q_PROPERTY(bool quitConfirmationPresented READ quitConfirmationPresented NOTIFY quitConfirmationPresentedChanged)

public:
    using QuitFunction = std::function<void()>;

    SaveFailureController(ModelContext &context, UserDefaults &defaults, QuitFunction quit, QObject *parent = nullptr);

    [[nodiscard]] bool failed() const { return !message().isEmpty(); }
    // The store's reason first: its changes are the user's data.
    [[nodiscard]] QString message() const;
    // The store's unsaved changes are lost at a quit; preferences are kept aside and written at
    // the next start.
    [[nodiscard]] QString quitConsequence() const;
    [[nodiscard]] bool quitConfirmationPresented() const { return m_quitConfirmationPresented; }

    // Saves the pending changes of both now.
    Q_INVOKABLE void retry();
    // Quits once everything is saved; when the pending changes can't be saved, asks first.
    Q_INVOKABLE void requestQuit();
    // Whether quitting now loses nothing: true once the pending changes are saved or the user
    // chose to quit without them; otherwise false, and the quit confirmation shows.
    [[nodiscard]] bool confirmQuit();
    // The quit confirmation's answers; quitAnyway() is also the quit no one is there to answer
    // (a logout, a signal). Either way the quit writes what it can, and keeps the preferences it
    // can't for the next start.
    Q_INVOKABLE void quitAnyway();
    Q_INVOKABLE void cancelQuit();

Q_SIGNALS:
    void failedChanged();
    void quitConfirmationPresentedChanged();

private:
    // Sets one side's reason (empty once it saved) and goes on with a quit that waited for both.
    void setError(QString &side, const QString &error);
    // Whether nothing waits unsaved after trying once more.
    [[nodiscard]] bool saveEverything();
    void setQuitConfirmationPresented(bool presented);

    ModelContext &m_context;
    UserDefaults &m_defaults;
    QuitFunction m_quit;
    QString m_storeError;
    QString m_preferencesError;
    bool m_quitConfirmationPresented = false;
    bool m_quitConfirmed = false;
};
