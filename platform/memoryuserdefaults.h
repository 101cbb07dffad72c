#pragma once

#include "platform/userdefaults.h"

// User defaults kept in memory only: for tests and for runs without a home.
class MemoryUserDefaults : public UserDefaults {
    Q_OBJECT
public:
    using UserDefaults::UserDefaults;
};
