#pragma once

#include "platform/retrybackoff.h"
#include "platform/timer.h"
#include "platform/userdefaults.h"

#include <memory>

// User defaults kept in one JSON file, rewritten atomically after every change. Each value is
// stored with its kind so that integers, doubles, bytes and dates read back as what was written.
// A file that could not be read whole is copied aside, with the time in its name, before the first
// rewrite, so that the keys this version could not read are not lost. A rewrite that fails (a full
// disk) keeps the changes in memory, reports it, and is tried again with the store's back-off.
class JsonFileUserDefaults : public UserDefaults {
    Q_OBJECT
public:
    // Retries wait on the given timers.
    explicit JsonFileUserDefaults(const QString &filePath, TimerSource &timers, QObject *parent = nullptr);
    // Makes a last try at what still waits.
    ~JsonFileUserDefaults() override;

    [[nodiscard]] QString filePath() const { return m_filePath; }

    [[nodiscard]] bool hasUnsavedChanges() const override { return m_unsaved; }
    QString save() override;

protected:
    void persist() override;

private:
    void load();
    // Why the file could not be written, or empty.
    [[nodiscard]] QString write();
    // Why the copy could not be made, or empty.
    [[nodiscard]] QString keepUnreadableCopy();

    QString m_filePath;
    bool m_readPartly = false;
    bool m_unsaved = false;
    std::unique_ptr<Timer> m_retryTimer;
    RetryBackoff m_retry;
};
