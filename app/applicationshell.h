#pragma once

#include <QString>

#include <memory>

class JsonFileUserDefaults;

// Opens what the application runs on: the user defaults and the store in the shared container.
class ApplicationShell
{
public:
    ApplicationShell();
    ~ApplicationShell();

    [[nodiscard]] QString containerPath() const { return m_containerPath; }

private:
    QString m_containerPath;
    std::unique_ptr<JsonFileUserDefaults> m_defaults;
};
