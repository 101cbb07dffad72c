#pragma once

#include <QObject>
#include <functional>
#include <map>
#include <optional>

class ModelContainer;

// Hands the open store to every service once the first window is up, in a fixed order and once
// per process. A service registers its step under its place in the order; a place that no
// service has taken yet is skipped.
class LaunchSequence {
    Q_GADGET
public:
    // The places, in the order they run.
    enum class Step {
        SeedData, // the Inbox and the welcome tasks, before anything reads tasks
        ConfigureSync, // the sync engine gets the store
        RestoreFocus, // the focus timer takes up the session of the last run
        InstallGroveRewarder, // after the focus timer, whose completed sessions it rewards
        RecordLaunch, // the launch record, sent in the background: its request loads the network's
                      // encryption, which the first frame would wait for
        StartWidgetSnapshot, // the first snapshot, from the seeded store
        StartReminders, // the notification delegate, categories and every reminder
        SyncCalendars, // last: the only step that waits on something outside
    };
    Q_ENUM(Step)
    // The last step the window's first frame depends on: the seeded lists and this user's
    // account, the sync recorder, which must be in place before the seeded records' changes are
    // published, and a focus session taken up from the last run, which the window may show. The
    // others start once that frame is shown.
    static constexpr Step lastBeforeFirstFrame = Step::InstallGroveRewarder;

    using Action = std::function<void(ModelContainer &)>;

    void setStep(Step step, Action action);
    // Runs the registered steps up to and including `last` that have not run yet, in order.
    void runThrough(Step last, ModelContainer &container);
    // Runs the registered steps that have not run yet, in order; later calls do nothing.
    void run(ModelContainer &container);
    [[nodiscard]] bool hasRun() const { return m_hasRun; }

private:
    std::map<Step, Action> m_steps;
    // The place of the last step that ran.
    std::optional<Step> m_lastRun;
    bool m_hasRun = false;
};
