/*
 * Registers two callbacks with the launch sequence. They capture the engine and the rewarder by
 * reference, so both objects must still exist when the sequence runs the steps.
 */
#include "app/focus/focuslaunchsteps.h"

#include "app/launch/launchsequence.h"
#include "core/services/focus/focusengine.h"
#include "core/services/focus/groverewarder.h"

void FocusLaunchSteps::install(LaunchSequence &sequence, FocusEngine &engine, GroveRewarder &rewarder)
{
    using Step = LaunchSequence::Step;
    sequence.setStep(Step::RestoreFocus, [&engine](ModelContainer &container) {
        engine.setContainer(&container);
        engine.restoreInFlightSession();
    });
    sequence.setStep(Step::InstallGroveRewarder,
                     [&rewarder](ModelContainer &container) { rewarder.install(container); });
}
