/*
 * Answers from the settings' onboarded flag whether the first-run sheet is due, passes on that
 * flag's change signal, and turns the sheet's raw selection into use cases for the seeder.
 */
#include "app/onboarding/firstrun.h"

#include "core/services/onboarding/onboardingseeder.h"
#include "core/services/shell/settingsstore.h"

FirstRun::FirstRun(ModelContext &context, AppState &appState, SettingsStore &settings, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_appState(appState)
    , m_settings(settings)
{
    connect(&settings, &SettingsStore::hasOnboardedChanged, this, &FirstRun::neededChanged);
}

bool FirstRun::needed() const
{
    return !m_settings.hasOnboarded();
}

void FirstRun::finish(const QStringList &selection)
{
    QList<OnboardingUseCase> useCases;
    for (const QString &raw : selection) {
        // A repeated value keeps its first place, so each use case reaches the seeder once.
        if (const auto useCase = OnboardingUseCases::fromString(raw); useCase && !useCases.contains(*useCase))
            useCases.append(*useCase);
    }
    OnboardingSeeder::finish(useCases, m_context, m_appState, m_settings);
}
