#pragma once

#include "core/services/onboarding/onboardingusecase.h"

#include <QList>
#include <QString>
#include <QUuid>

class AppState;
class ModelContext;
class SettingsStore;

// Turns the use cases picked on first run into preferences and starter data: the section to
// open to, the menu-bar timer, the sharing default, a Uni list with two tags, a Shared list and
// two starter habits. Nothing is created twice, so finishing again changes no record.
namespace OnboardingSeeder {
struct SummaryLine {
    QUuid id; // new for every line each time the lines are built
    QString icon;
    QString text;
};

// Writes the preferences, switches the window to the start section, inserts what the selection
// calls for, saves (a failed save is logged and the records stay pending) and marks onboarding
// as done, last.
void finish(const QList<OnboardingUseCase> &selected, ModelContext &context, AppState &appState,
            SettingsStore &settings);
// What finish() will set up, from the selection alone.
[[nodiscard]] QList<SummaryLine> summaryLines(const QList<OnboardingUseCase> &selected);
} // namespace OnboardingSeeder
