#include "firstrun.h"

#include "onboardingseeder.h"
#include "qmlsingleton.h"
#include "settingsstore.h"

namespace {
FirstRun *s_firstRun = nullptr;
}

FirstRun::FirstRun(ModelContext &context, AppState &appState, SettingsStore &settings, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_appState(appState)
    , m_settings(settings)
{
    connect(&settings, &SettingsStore::hasOnboardedChanged, this, &FirstRun::neededChanged);
    s_firstRun = this;
}

FirstRun::~FirstRun()
{
    if (s_firstRun == this)
        s_firstRun = nullptr;
}

FirstRun *FirstRun::create(QQmlEngine *, QJSEngine *)
{
    return QmlSingleton::published(s_firstRun);
}

bool FirstRun::needed() const
{
    return !m_settings.hasOnboarded();
}

void FirstRun::finish(const QStringList &selection)
{
    QList<OnboardingUseCase> useCases;
    for (const QString &raw : selection) {
        if (const auto useCase = OnboardingUseCases::fromString(raw); useCase && !useCases.contains(*useCase))
            useCases.append(*useCase);
    }
    OnboardingSeeder::finish(useCases, m_context, m_appState, m_settings);
}
