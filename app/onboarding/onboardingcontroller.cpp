/*
 * Drives the sheet from two pieces of state, the step and the ordered selection; its titles, cards
 * and summary are worked out from them on each read. toggle() changes the selection, while
 * primaryAction() and back() change the step through setStep(). On the last step primaryAction()
 * emits finished() with the raw values, in the form FirstRun::finish() reads, and the step stays
 * as it is.
 */
#include "app/onboarding/onboardingcontroller.h"

#include "app/menuchoice.h"
#include "app/onboarding/onboardingsummaryline.h"
#include "app/qmlvaluelist.h"
#include "core/services/onboarding/onboardingseeder.h"
#include "core/support/colorhex.h"

OnboardingController::OnboardingController(QObject *parent)
    : QObject(parent)
{
}

bool OnboardingController::canAdvance() const
{
    // Only the use case step, 1, can hold the user back: it needs at least one pick.
    return m_step != 1 || !m_selected.isEmpty();
}

QString OnboardingController::primaryTitle() const
{
    switch (m_step) {
    case 0:
        return tr("Get Started");
    case 1:
        return tr("Continue");
    default:
        return tr("Start Using Quorvale");
    }
}

QString OnboardingController::primaryHelp() const
{
    switch (m_step) {
    case 0:
        return tr("Begin setup");
    case 1:
        return m_selected.isEmpty() ? tr("Select at least one to continue") : tr("Continue");
    default:
        return tr("Finish and start using Quorvale");
    }
}

QString OnboardingController::stepLabel() const
{
    return tr("Step %1 of %2").arg(m_step + 1).arg(stepCount());
}

QString OnboardingController::stepTitle() const
{
    switch (m_step) {
    case 0:
        return tr("Welcome to Quorvale");
    case 1:
        return tr("What will you use Quorvale for?");
    default:
        return tr("You're all set");
    }
}

QVariantList OnboardingController::useCases() const
{
    QList<MenuChoice> cards;
    for (OnboardingUseCase useCase : OnboardingUseCases::all) {
        const bool selected = m_selected.contains(useCase);
        // The emptiness test must come first, as constFirst() may not be called on an empty list.
        const bool primary = !m_selected.isEmpty() && m_selected.constFirst() == useCase;
        const QString title = OnboardingUseCases::title(useCase);
        const QString subtitle = OnboardingUseCases::subtitle(useCase);
        cards.append(MenuChoice(title, OnboardingUseCases::toString(useCase))
                         .withDetail(subtitle)
                         .withSymbol(OnboardingUseCases::icon(useCase))
                         .withColor(ColorHex::color(OnboardingUseCases::colorHex(useCase)))
                         .markedCurrent(selected)
                         .withToolTip(subtitle)
                         // A reader hears whether it is picked from the card's checked state:
                         // the description adds only what that can't say.
                         .withAccessibleName(tr("%1. %2").arg(title, subtitle), primary ? tr("Primary") : QString()));
    }
    return MenuChoice::list(cards);
}

QString OnboardingController::primaryUseCase() const
{
    return m_selected.isEmpty() ? QString() : OnboardingUseCases::toString(m_selected.constFirst());
}

QVariantList OnboardingController::summaryLines() const
{
    QList<OnboardingSummaryLine> lines;
    // spokenStep() asks the seeder with the same selection, so the lines shown and the lines
    // spoken agree.
    for (const OnboardingSeeder::SummaryLine &line : OnboardingSeeder::summaryLines(m_selected))
        lines.append({ .icon = line.icon, .text = line.text });
    return qmlValueList(lines);
}

QString OnboardingController::summaryIntro()
{
    return tr("Here's what Quorvale set up for you.");
}

QString OnboardingController::useCaseIntro()
{
    return tr("Pick as many as you like. The first becomes your primary use, and you can change it anytime in "
              "Settings.");
}

QString OnboardingController::spokenStep() const
{
    if (m_step == 0)
        return {};
    // The use cases' heading is a question, which takes no full stop.
    if (m_step != lastStep)
        return QStringList { stepTitle(), useCaseIntro() }.join(u' ');
    // The heading and the summary lines get a full stop here so that they are heard as separate
    // sentences; the intro brings its own.
    QStringList sentences { tr("%1.").arg(stepTitle()), summaryIntro() };
    for (const OnboardingSeeder::SummaryLine &line : OnboardingSeeder::summaryLines(m_selected))
        sentences.append(tr("%1.").arg(line.text));
    return sentences.join(u' ');
}

QStringList OnboardingController::selection() const
{
    QStringList raw;
    for (OnboardingUseCase useCase : m_selected)
        raw.append(OnboardingUseCases::toString(useCase));
    return raw;
}

void OnboardingController::toggle(const QString &useCaseID)
{
    const auto useCase = OnboardingUseCases::fromString(useCaseID);
    if (!useCase)
        return;
    // removeOne() returns false when the use case was not picked, and only then is it appended.
    // Taking out the first pick makes the next one primary: from A, B, C without A, B leads.
    // Picking A again puts it last.
    if (!m_selected.removeOne(*useCase))
        m_selected.append(*useCase);
    Q_EMIT stateChanged();
}

void OnboardingController::primaryAction()
{
    // Checked here as well as offered as a property, so a call with nothing picked on step 1 has
    // no effect.
    if (!canAdvance())
        return;
    if (m_step < lastStep)
        setStep(m_step + 1, true);
    else
        Q_EMIT finished(selection());
}

void OnboardingController::back()
{
    if (canGoBack())
        setStep(m_step - 1, false);
}

// Does no range check: the callers keep the step between 0 and lastStep. Step and direction are
// both stored before stepChanged, which notifies the two together. stateChanged must follow,
// because canAdvance, primaryHelp and spokenStep depend on the step but are notified only by that
// signal.
void OnboardingController::setStep(int step, bool forward)
{
    m_step = step;
    m_goingForward = forward;
    Q_EMIT stepChanged();
    Q_EMIT stateChanged();
}
