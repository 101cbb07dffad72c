#pragma once

#include "platform/store/modelcontainer.h"
#include "platform/store/modelcontext.h"
#include "tests/platform/store/samplerecords.h"
#include "tests/support/manualtimers.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

// A sample store in a temporary folder that a test can close and open again.
class StoreFixture : public ::testing::Test {
protected:
    [[nodiscard]] QString storePath() const { return m_dir.filePath(QStringLiteral("default.store")); }

    // Autosave waits on the computer's timers, or on the fixture's hand-run ones.
    ModelContext &open(TimerSource &timers = TimerSource::system())
    {
        m_container.reset();
        auto result = ModelContainer::openWithTimers(sampleSchema(), storePath(), timers);
        // No context to hand back: the test ends there as failed (a full disk, say).
        if (!result.isOk())
            throw std::runtime_error("the sample store did not open: " + result.error().toStdString());
        m_container = result.takeValue();
        m_container->mainContext().setAutosaveEnabled(false);
        return m_container->mainContext();
    }
    ModelContext &reopen()
    {
        EXPECT_TRUE(m_container->mainContext().save().isOk());
        return open();
    }
    void close() { m_container.reset(); }

    QTemporaryDir m_dir;
    ManualTimers m_timers;
    std::unique_ptr<ModelContainer> m_container;
};
