#pragma once

#include "platform/userdefaults.h"

// User defaults kept in memory only: for tests and for runs without a home.
class MemoryUserDefaults : public UserDefaults {
    Q_OBJECT
public:
    using UserDefaults::UserDefaults;

    // Fault switch for tests: while a reason is set, every write fails with it and its changes
    // wait, as in a folder that can't be written; an empty reason lets the next write through.
    void failWrites(const QString &reason) { m_writeFailure = reason; }

    [[nodiscard]] bool hasUnsavedChanges() const override { return m_unsaved; }
    QString save() override
    {
        if (!m_unsaved)
            return {};
        if (!m_writeFailure.isEmpty()) {
            Q_EMIT saveFailed(m_writeFailure);
            return m_writeFailure;
        }
        m_unsaved = false;
        Q_EMIT saved();
        return {};
    }

protected:
    // Nothing is written while writes go through: only a failed one waits, and says when it went.
    void persist() override
    {
        if (m_writeFailure.isEmpty() && !m_unsaved)
            return;
        m_unsaved = true;
        (void)save();
    }

private:
    QString m_writeFailure;
    bool m_unsaved = false;
};
