#pragma once

#include "core/services/shell/appstate.h"
#include "core/services/tasks/taskindex.h"
#include "core/support/theme/thememanager.h"
#include "tests/support/servicesfixture.h"

#include <QString>
#include <chrono>
#include <gtest/gtest.h>

// The services of the task views beside the store's: navigation state, the theme and the index
// the edit paths read.
class TaskViewsFixture : public ServicesFixture {
protected:
    ThemeManager m_theme { m_defaults };
    AppState m_appState { m_settings };
    TaskIndex m_taskIndex { context() };

    // Adds a task through a quick-add field, and another halfway through the confirmation that
    // follows: the first confirmation still ends on time.
    template<typename Field> void expectConfirmationEndsOnTime(Field &field)
    {
        using namespace std::chrono_literals;
        constexpr auto half = Field::confirmation / 2;
        field.setText(QStringLiteral("Stamps"));
        ASSERT_NE(field.submit(), nullptr);
        EXPECT_TRUE(field.justAdded());
        m_timers.advance(half);
        field.setText(QStringLiteral("Envelopes"));
        ASSERT_NE(field.submit(), nullptr);

        m_timers.advance(Field::confirmation - half - 1ms);
        EXPECT_TRUE(field.justAdded());
        m_timers.advance(1ms);
        EXPECT_FALSE(field.justAdded());
    }
};
