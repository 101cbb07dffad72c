#pragma once

#include "platform/store/storeresult.h"

#include <QObject>
#include <QString>
#include <functional>

class ModelContext;

// What the windows show while the store can't save: the reason and "Try Again" in a banner, and
// at quit the choice between trying again and quitting without the unsaved changes. The context
// keeps the changes pending and retries by itself, waiting longer each time; this follows its
// saves and tries again when asked.
class SaveFailureController : public QObject {
    Q_OBJECT
    /// The last save failed and its changes wait to be written.
    Q_PROPERTY(bool failed READ failed NOTIFY failedChanged)
    /// Why, and what the user can do about it.
    Q_PROPERTY(QString message READ message NOTIFY failedChanged)
    /// A quit waits for the user to try again or to quit without the changes.
    Q_PROPERTY(bool quitConfirmationPresented READ quitConfirmationPresented NOTIFY quitConfirmationPresentedChanged)

public:
    using QuitFunction = std::function<void()>;

    SaveFailureController(ModelContext &context, QuitFunction quit, QObject *parent = nullptr);

    [[nodiscard]] bool failed() const { return !m_message.isEmpty(); }
    [[nodiscard]] QString message() const { return m_message; }
    [[nodiscard]] bool quitConfirmationPresented() const { return m_quitConfirmationPresented; }

    // Saves the pending changes now.
    Q_INVOKABLE void retry();
    // Quits once everything is saved; when the pending changes can't be saved, asks first.
    Q_INVOKABLE void requestQuit();
    // Whether quitting now loses nothing: true once the pending changes are saved or the user
    // chose to quit without them; otherwise false, and the quit confirmation shows.
    [[nodiscard]] bool confirmQuit();
    // The quit confirmation's answers.
    Q_INVOKABLE void quitAnyway();
    Q_INVOKABLE void cancelQuit();

Q_SIGNALS:
    void failedChanged();
    void quitConfirmationPresentedChanged();

private:
    void saveFailed(const QString &error);
    void saved();
    void setQuitConfirmationPresented(bool presented);

    ModelContext &m_context;
    QuitFunction m_quit;
    QString m_message;
    bool m_quitConfirmationPresented = false;
    bool m_quitConfirmed = false;
};
