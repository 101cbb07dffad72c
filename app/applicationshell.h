#pragma once

#include <QString>

#include <memory>

class ModelContainer;

// Opens the store the application runs on, in the shared container.
class ApplicationShell
{
public:
    ApplicationShell();
    ~ApplicationShell();
    ApplicationShell(const ApplicationShell &) = delete;
    ApplicationShell &operator=(const ApplicationShell &) = delete;

    // Opens "default.store" in the shared container; false with the reason when it can't.
    [[nodiscard]] bool openStore(QString *error);
    [[nodiscard]] ModelContainer *container() const { return m_container.get(); }

private:
    std::unique_ptr<ModelContainer> m_container;
};
