#include "onboardingusecase.h"

#include "rawvaluehelper.h"

namespace {
struct UseCaseText {
    QStringView raw;
    QStringView title;
    QStringView subtitle;
    QStringView icon;
    QStringView colorHex;
    AppSection startSection;
};

UseCaseText textOf(OnboardingUseCase useCase)
{
    switch (useCase) {
    case OnboardingUseCase::Study:
        return { u"study",         u"Study planning", u"Assignments, revision and deadlines",
                 u"graduationcap", u"4772FA",         AppSection::Pomodoro };
    case OnboardingUseCase::Personal:
        return { u"personal", u"Personal productivity", u"Everyday to-dos and errands", u"checkmark.circle",
                 u"FF9500",   AppSection::Tasks };
    case OnboardingUseCase::Habits:
        return { u"habits", u"Habit building", u"Daily routines and streaks", u"leaf", u"35C759", AppSection::Habits };
    case OnboardingUseCase::Shared:
        return { u"shared",   u"Shared planning", u"Plan with family, a partner, or a friend",
                 u"person.2", u"FF2D55",          AppSection::Tasks };
    case OnboardingUseCase::Focus:
        return { u"focus",  u"Focus & deep work", u"Stay in flow with the Pomodoro timer", u"timer",
                 u"AF52DE", AppSection::Pomodoro };
    }
    return {};
}
} // namespace

QString OnboardingUseCases::toString(OnboardingUseCase useCase)
{
    return textOf(useCase).raw.toString();
}

std::optional<OnboardingUseCase> OnboardingUseCases::fromString(QStringView text)
{
    return RawValueHelper::parse<OnboardingUseCase>(all, text);
}

QString OnboardingUseCases::title(OnboardingUseCase useCase)
{
    return textOf(useCase).title.toString();
}

QString OnboardingUseCases::subtitle(OnboardingUseCase useCase)
{
    return textOf(useCase).subtitle.toString();
}

QString OnboardingUseCases::icon(OnboardingUseCase useCase)
{
    return textOf(useCase).icon.toString();
}

QString OnboardingUseCases::colorHex(OnboardingUseCase useCase)
{
    return textOf(useCase).colorHex.toString();
}

AppSection OnboardingUseCases::startSection(OnboardingUseCase useCase)
{
    return textOf(useCase).startSection;
}

OnboardingUseCase OnboardingUseCases::primary(const QList<OnboardingUseCase> &selection)
{
    return selection.isEmpty() ? OnboardingUseCase::Personal : selection.constFirst();
}
