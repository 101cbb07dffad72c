#pragma once

#include "userdefaults.h"

// User defaults kept in one JSON file, rewritten atomically after every change. Each value is
// stored with its kind so that integers, doubles, bytes and dates read back as what was written.
class JsonFileUserDefaults : public UserDefaults
{
    Q_OBJECT
public:
    explicit JsonFileUserDefaults(const QString &filePath, QObject *parent = nullptr);

    [[nodiscard]] QString filePath() const { return m_filePath; }

protected:
    void persist() override;

private:
    void load();

    QString m_filePath;
};
