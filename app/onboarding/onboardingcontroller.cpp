#include "app/onboarding/onboardingcontroller.h"

#include "core/services/onboarding/onboardingseeder.h"

#include <QVariantMap>

using namespace Qt::StringLiterals;

OnboardingController::OnboardingController(QObject *parent)
    : QObject(parent)
{
}

bool OnboardingController::canAdvance() const
{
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

QVariantList OnboardingController::useCases() const
{
    QVariantList cards;
    for (OnboardingUseCase useCase : OnboardingUseCases::all) {
        const bool selected = m_selected.contains(useCase);
        const bool primary = !m_selected.isEmpty() && m_selected.constFirst() == useCase;
        cards.append(QVariantMap {
            { u"id"_s, OnboardingUseCases::toString(useCase) },
            { u"title"_s, OnboardingUseCases::title(useCase) },
            { u"subtitle"_s, OnboardingUseCases::subtitle(useCase) },
            { u"icon"_s, OnboardingUseCases::icon(useCase) },
            { u"colorHex"_s, OnboardingUseCases::colorHex(useCase) },
            { u"isSelected"_s, selected },
            { u"isPrimary"_s, primary },
            { u"accessibilityValue"_s,
              primary ? tr("Selected, primary") : (selected ? tr("Selected") : tr("Not selected")) },
        });
    }
    return cards;
}

QVariantList OnboardingController::summaryLines() const
{
    QVariantList lines;
    for (const OnboardingSeeder::SummaryLine &line : OnboardingSeeder::summaryLines(m_selected))
        lines.append(QVariantMap { { u"icon"_s, line.icon }, { u"text"_s, line.text } });
    return lines;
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
    if (!m_selected.removeOne(*useCase))
        m_selected.append(*useCase);
    Q_EMIT stateChanged();
}

void OnboardingController::primaryAction()
{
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

void OnboardingController::setStep(int step, bool forward)
{
    m_step = step;
    m_goingForward = forward;
    Q_EMIT stepChanged();
    Q_EMIT stateChanged();
}
