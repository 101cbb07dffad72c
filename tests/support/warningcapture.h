#pragma once

#include <QStringList>
#include <QtMessageHandler>

// Collects every warning, critical or fatal message printed while it lives, so that a view test
// can fail on any QML warning.
class WarningCapture {
public:
    WarningCapture();
    ~WarningCapture();
    WarningCapture(const WarningCapture &) = delete;
    WarningCapture &operator=(const WarningCapture &) = delete;

    [[nodiscard]] const QStringList &warnings() const { return m_warnings; }

private:
    QStringList m_warnings;
    QtMessageHandler m_previous;
};
