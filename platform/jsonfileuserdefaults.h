#pragma once

#include "platform/userdefaults.h"

// User defaults kept in one JSON file, rewritten atomically after every change. Each value is
// stored with its kind so that integers, doubles, bytes and dates read back as what was written.
// A file that could not be read whole is copied aside, with the time in its name, before the first
// rewrite, so that the keys this version could not read are not lost.
class JsonFileUserDefaults : public UserDefaults {
    Q_OBJECT
public:
    explicit JsonFileUserDefaults(const QString &filePath, QObject *parent = nullptr);

    [[nodiscard]] QString filePath() const { return m_filePath; }

protected:
    void persist() override;

private:
    void load();
    [[nodiscard]] bool keepUnreadableCopy();

    QString m_filePath;
    bool m_readPartly = false;
};
