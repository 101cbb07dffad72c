#pragma once

#include "core/models/appsection.h"

#include <QList>
#include <QObject>
#include <QString>
#include <array>
#include <optional>

// What the user says the application is for, picked on first run; stored by its raw value.
namespace OnboardingUseCases {
Q_NAMESPACE
enum class OnboardingUseCase { Study, Personal, Habits, Shared, Focus };
Q_ENUM_NS(OnboardingUseCase)

// In the order of the cards.
inline constexpr std::array all { OnboardingUseCase::Study, OnboardingUseCase::Personal, OnboardingUseCase::Habits,
                                  OnboardingUseCase::Shared, OnboardingUseCase::Focus };

[[nodiscard]] QString toString(OnboardingUseCase useCase);
// Exactly the five raw values, letter case included.
[[nodiscard]] std::optional<OnboardingUseCase> fromString(QStringView text);
[[nodiscard]] QString title(OnboardingUseCase useCase);
[[nodiscard]] QString subtitle(OnboardingUseCase useCase);
[[nodiscard]] QString icon(OnboardingUseCase useCase);
// Six hex digits without "#".
[[nodiscard]] QString colorHex(OnboardingUseCase useCase);
// The section the application opens to when this is the primary use case.
[[nodiscard]] AppSection startSection(OnboardingUseCase useCase);

// The use case picked first, or Personal when none was.
[[nodiscard]] OnboardingUseCase primary(const QList<OnboardingUseCase> &selection);
} // namespace OnboardingUseCases
using OnboardingUseCase = OnboardingUseCases::OnboardingUseCase;
