/*
 * Walks a setup controller through its three steps: a welcome, a choice of use cases and a
 * summary. The primary button moves forward, but leaves the choice only once something is picked,
 * and on the last step it hands over the selection. Card states, button texts, spoken text and
 * summary lines all derive from the step and the order in which use cases were toggled. The tests
 * therefore drive the controller as a user would and read these values again after each action.
 */
#include "app/onboarding/onboardingcontroller.h"

#include "app/menuchoice.h"
#include "app/onboarding/onboardingsummaryline.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// Each card as a reader hears it: checked or not, then its description, which says which card is
// primary and nothing more (a reader heard "not checked. Not selected.").
QStringList cardStates(const OnboardingController &controller)
{
    QStringList states;
    // The cards keep their own fixed order whatever was picked first, so the results can be
    // compared as a whole list.
    for (const QVariant &card : controller.useCases()) {
        const auto choice = card.value<MenuChoice>();
        QStringList heard { choice.isCurrent ? u"checked"_s : u"not checked"_s };
        if (!choice.accessibleDescription.isEmpty())
            heard.append(choice.accessibleDescription);
        states.append(choice.value.toString() + u": "_s + heard.join(u", "_s));
    }
    return states;
}

TEST(OnboardingControllerTest, TheButtonsFollowTheStepAndTheSelection)
{
    OnboardingController controller;
    // Reads the controller anew on each call, so a single comparison covers everything the buttons
    // show at that moment.
    const auto buttons = [&controller] {
        return QStringList { QString::number(controller.step()),
                             controller.primaryTitle(),
                             controller.primaryHelp(),
                             controller.canGoBack() ? u"back"_s : u"no back"_s,
                             controller.canAdvance() ? u"enabled"_s : u"disabled"_s,
                             controller.stepLabel() };
    };
    EXPECT_EQ(
        buttons(),
        (QStringList { u"0"_s, u"Get Started"_s, u"Begin setup"_s, u"no back"_s, u"enabled"_s, u"Step 1 of 3"_s }));
    controller.back();
    EXPECT_EQ(controller.step(), 0) << "there is nothing before the welcome";

    controller.primaryAction();
    EXPECT_EQ(buttons(),
              (QStringList { u"1"_s, u"Continue"_s, u"Select at least one to continue"_s, u"back"_s, u"disabled"_s,
                             u"Step 2 of 3"_s }));
    // The action guards itself and does not rely on the button being disabled, so calling it
    // directly must not skip the choice.
    controller.primaryAction();
    EXPECT_EQ(controller.step(), 1) << "nothing picked: the button does nothing";

    controller.toggle(u"focus"_s);
    // The help text explains the disabled button only while nothing is picked; one pick turns it
    // back into the plain label.
    EXPECT_EQ(controller.primaryHelp(), u"Continue"_s);
    controller.primaryAction();
    EXPECT_EQ(buttons(),
              (QStringList { u"2"_s, u"Start Using Quorvale"_s, u"Finish and start using Quorvale"_s, u"back"_s,
                             u"enabled"_s, u"Step 3 of 3"_s }));
    EXPECT_TRUE(controller.goingForward());

    controller.back();
    EXPECT_EQ(controller.step(), 1);
    // The direction follows the last move, not the step itself: step 1 was entered forwards before
    // and is now entered backwards.
    EXPECT_FALSE(controller.goingForward());
    EXPECT_EQ(controller.selection(), QStringList { u"focus"_s }) << "the selection survives going back";
}

TEST(OnboardingControllerTest, TheFirstUseCasePickedIsThePrimaryOne)
{
    OnboardingController controller;
    // Habits is picked before study, although study comes first among the cards. This shows that
    // the order of picking decides which one is primary.
    controller.toggle(u"habits"_s);
    controller.toggle(u"study"_s);
    EXPECT_EQ(cardStates(controller),
              (QStringList { u"study: checked"_s, u"personal: not checked"_s, u"habits: checked, Primary"_s,
                             u"shared: not checked"_s, u"focus: not checked"_s }));
    EXPECT_EQ(controller.primaryUseCase(), u"habits"_s);

    // Removing the primary use case passes the role on to the next one picked, here study.
    controller.toggle(u"habits"_s);
    // Identifiers are matched exactly. The capitalised one belongs to no card and is ignored, or
    // the selection below would hold two entries.
    controller.toggle(u"Habits"_s);
    EXPECT_EQ(controller.selection(), QStringList { u"study"_s });
    const QStringList states = cardStates(controller);
    // Reading the first element of an empty list is not allowed, so the test stops here instead.
    ASSERT_FALSE(states.isEmpty());
    EXPECT_EQ(states.constFirst(), u"study: checked, Primary"_s);
    EXPECT_EQ(controller.primaryUseCase(), u"study"_s);
}

TEST(OnboardingControllerTest, TheLastButtonHandsOnTheSelectionAndTheSummaryShowsWhatItSetsUp)
{
    OnboardingController controller;
    QSignalSpy finished(&controller, &OnboardingController::finished);
    controller.primaryAction();
    // Picked in the opposite order to the cards, so the checks at the end can tell the order of
    // picking from the order of display.
    controller.toggle(u"shared"_s);
    controller.toggle(u"habits"_s);
    EXPECT_EQ(controller.spokenStep(),
              u"What will you use Quorvale for? Pick as many as you like. The first becomes your primary use, and "
              "you can change it anytime in Settings."_s);
    controller.primaryAction();

    // A reader is told the heading, its line and each thing set up, as the eye sees them.
    EXPECT_EQ(controller.spokenStep(),
              u"You're all set. Here's what Quorvale set up for you. Opens to your tasks each time you launch "
              "Quorvale. Created starter habits: Read 20 min and Exercise. Made a Shared list. New items stay "
              "private until you share them."_s);
    QStringList summary;
    for (const QVariant &line : controller.summaryLines())
        summary.append(line.value<OnboardingSummaryLine>().icon);
    // The repeat line for habits comes before the one for the shared list, although shared was
    // picked first: the summary has its own order.
    EXPECT_EQ(summary, (QStringList { u"checkmark.circle"_s, u"repeat"_s, u"person.2"_s }));
    EXPECT_TRUE(finished.isEmpty()) << "nothing is handed on before the last button";

    controller.primaryAction();
    // The signal has to have been sent exactly once before its first argument can be read.
    ASSERT_EQ(finished.size(), 1);
    // The selection is handed over in the order of picking, so whoever receives it can take the
    // first entry as the primary use.
    EXPECT_EQ(finished.first().first().toStringList(), (QStringList { u"shared"_s, u"habits"_s }));
}
} // namespace
