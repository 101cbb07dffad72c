#pragma once

#include "platform/retrybackoff.h"
#include "platform/timer.h"
#include "platform/userdefaults.h"

#include <memory>
#include <optional>

// User defaults kept in one JSON file, rewritten atomically after every change. Each value is
// stored with its kind so that integers, doubles, bytes and dates read back as what was written.
// A file that could not be read whole is copied aside, with the time in its name, before the first
// rewrite, so that the keys this version could not read are not lost. A rewrite that fails (a full
// disk) keeps the changes in memory, reports it, and is tried again with the store's back-off.
// What still can't be written as the application quits is kept in a second file, in a folder that
// may still take it, and put back at the next start.
class JsonFileUserDefaults final : public UserDefaults {
    Q_OBJECT
public:
    // Retries wait on the given timers.
    explicit JsonFileUserDefaults(const QString &filePath, TimerSource &timers, QObject *parent = nullptr);
    // With the file that keeps, from a quit to the next start, what could not be written.
    JsonFileUserDefaults(const QString &filePath, QString keptFilePath, TimerSource &timers, QObject *parent = nullptr);
    // Makes a last try at what still waits.
    ~JsonFileUserDefaults() override;

    [[nodiscard]] QString filePath() const { return m_filePath; }

    [[nodiscard]] bool hasUnsavedChanges() const override { return m_unsaved; }
    QString save() override;
    // For the quit: writes what waits, or else keeps it in the kept file, which counts as saved.
    // Why neither could be written, or empty.
    QString saveForExit();

protected:
    void persist() override;

private:
    void load();
    // Puts back what a quit kept; true when there was something.
    bool loadKept();
    [[nodiscard]] static std::optional<QVariantMap> read(const QString &path, bool *readPartly);
    // Why the file could not be written, or empty.
    [[nodiscard]] QString write();
    [[nodiscard]] QString writeTo(const QString &path) const;
    // Why the copy could not be made, or empty.
    [[nodiscard]] QString keepUnreadableCopy();

    QString m_filePath;
    QString m_keptFilePath;
    // The kept file was read back: it goes once the file holds what it kept.
    bool m_keptLoaded = false;
    bool m_readPartly = false;
    bool m_unsaved = false;
    std::unique_ptr<Timer> m_retryTimer;
    RetryBackoff m_retry;
};
