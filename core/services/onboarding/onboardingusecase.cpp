/*
 * Holds the fixed facts about each onboarding choice: stored text, title, subtitle, icon, colour
 * and start section. One switch supplies them as a small record, and the public accessors each
 * pick a field from it, so the facts of a case stay together. The stored text and the displayed
 * title are kept apart: the first is the same in every language, while the second is translated on
 * each call. The choice of a primary use case rests only on the order of the selection.
 */
#include "core/services/onboarding/onboardingusecase.h"

#include "core/models/rawvaluehelper.h"

#include <QCoreApplication>

namespace {
// The views and pointers refer to string literals, which last as long as the program, so the
// record can be returned by value without owning any text.
struct UseCaseText {
    // Written to the settings as the primary use case, so changing one of these strings would
    // orphan values already stored.
    QStringView raw;
    const char *title; // title and subtitle are translated when shown
    const char *subtitle;
    QStringView icon;
    QStringView colorHex;
    AppSection startSection;
};

UseCaseText textOf(OnboardingUseCase useCase)
{
    // Has no default branch, which lets the compiler warn when a new enum value lacks an entry.
    switch (useCase) {
    case OnboardingUseCase::Study:
        return { u"study",
                 QT_TRANSLATE_NOOP("OnboardingUseCases", "Study planning"),
                 QT_TRANSLATE_NOOP("OnboardingUseCases", "Assignments, revision and deadlines"),
                 u"graduationcap",
                 u"4772FA",
                 AppSection::Pomodoro };
    case OnboardingUseCase::Personal:
        return { u"personal",
                 QT_TRANSLATE_NOOP("OnboardingUseCases", "Personal productivity"),
                 QT_TRANSLATE_NOOP("OnboardingUseCases", "Everyday to-dos and errands"),
                 u"checkmark.circle",
                 u"FF9500",
                 AppSection::Tasks };
    case OnboardingUseCase::Habits:
        return { u"habits",
                 QT_TRANSLATE_NOOP("OnboardingUseCases", "Habit building"),
                 QT_TRANSLATE_NOOP("OnboardingUseCases", "Daily routines and streaks"),
                 u"leaf",
                 u"35C759",
                 AppSection::Habits };
    case OnboardingUseCase::Shared:
        return { u"shared",
                 QT_TRANSLATE_NOOP("OnboardingUseCases", "Shared planning"),
                 QT_TRANSLATE_NOOP("OnboardingUseCases", "Plan with family, a partner, or a friend"),
                 u"person.2",
                 u"FF2D55",
                 AppSection::Tasks };
    case OnboardingUseCase::Focus:
        return { u"focus",
                 QT_TRANSLATE_NOOP("OnboardingUseCases", "Focus & deep work"),
                 QT_TRANSLATE_NOOP("OnboardingUseCases", "Stay in flow with the Pomodoro timer"),
                 u"timer",
                 u"AF52DE",
                 AppSection::Pomodoro };
    }
    // Reached only by a value outside the enum. The record then has empty views and null text
    // pointers.
    return {};
}
} // namespace

QString OnboardingUseCases::toString(OnboardingUseCase useCase)
{
    // Copies the characters into a QString that owns them, as the icon and colour accessors do.
    return textOf(useCase).raw.toString();
}

std::optional<OnboardingUseCase> OnboardingUseCases::fromString(QStringView text)
{
    // Parses against the list of known use cases, and the optional result lets a caller handle
    // text that matches none of them.
    return RawValueHelper::parse<OnboardingUseCase>(all, text);
}

QString OnboardingUseCases::title(OnboardingUseCase useCase)
{
    // The context name must equal the one in the QT_TRANSLATE_NOOP marks above, or the lookup
    // misses and the English source text is shown.
    return QCoreApplication::translate("OnboardingUseCases", textOf(useCase).title);
}

QString OnboardingUseCases::subtitle(OnboardingUseCase useCase)
{
    return QCoreApplication::translate("OnboardingUseCases", textOf(useCase).subtitle);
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
    // Several use cases share a section: Study and Focus both open Pomodoro, and Personal and
    // Shared both open Tasks. A section therefore cannot be turned back into a use case.
    return textOf(useCase).startSection;
}

OnboardingUseCase OnboardingUseCases::primary(const QList<OnboardingUseCase> &selection)
{
    // The first entry wins, so { Habits, Study } gives Habits. The empty check is needed because
    // constFirst() requires an element; with no selection the app starts in Tasks through
    // Personal.
    return selection.isEmpty() ? OnboardingUseCase::Personal : selection.constFirst();
}
