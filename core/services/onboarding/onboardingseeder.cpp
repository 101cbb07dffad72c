/*
 * Applies the first-run choices in one go and describes them for a summary. The first selected use
 * case sets the start section, while the others add their own settings and records regardless of
 * position. The seeding helpers check the store before inserting and leave saving to finish(),
 * which saves once for all of them. The summary builds its lines from the same selection without
 * touching the store, so a change to what is seeded needs a matching change in its texts.
 */
#include "core/services/onboarding/onboardingseeder.h"

#include "core/models/habit.h"
#include "core/models/tag.h"
#include "core/models/tasklist.h"
#include "core/services/activity/activitylogger.h"
#include "core/services/shell/appstate.h"
#include "core/services/shell/settingsstore.h"
#include "platform/log.h"
#include "platform/store/modelcontext.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// A failed fetch reads as none, so the item it guards is created.
bool listExists(const QString &name, ModelContext &context)
{
    const QList<TaskList *> lists = context.fetch<TaskList>().valueOr({});
    // Case is ignored, so a list the user named "shared" stops a second one called "Shared" from
    // being added.
    return std::any_of(lists.cbegin(), lists.cend(),
                       [&name](const TaskList *list) { return list->name().compare(name, Qt::CaseInsensitive) == 0; });
}

// Places a new list after the existing ones: sort orders 1 and 3 give 4. An empty store, or a
// fetch that fails, gives 1.
double nextListSortOrder(ModelContext &context)
{
    const QList<TaskList *> lists = context.fetch<TaskList>().valueOr({});
    if (lists.isEmpty())
        return 1.0;
    const auto last = std::max_element(lists.cbegin(), lists.cend(), [](const TaskList *a, const TaskList *b) {
        return a->sortOrder() < b->sortOrder();
    });
    return (*last)->sortOrder() + 1.0;
}

// Inserts the tag unless one with the same name exists, ignoring case. An existing tag keeps its
// own colour.
void ensureTag(const QString &name, const QString &colorHex, ModelContext &context)
{
    const QList<Tag *> tags = context.fetch<Tag>().valueOr({});
    const bool exists = std::any_of(tags.cbegin(), tags.cend(), [&name](const Tag *tag) {
        return tag->name().compare(name, Qt::CaseInsensitive) == 0;
    });
    if (!exists)
        context.insert(new Tag(name, colorHex));
}

// Only when the store has no habit at all, archived ones included.
void seedStarterHabits(ModelContext &context)
{
    // A single habit of any name holds back both starters, unlike lists and tags, which are
    // checked by name.
    if (!context.fetch<Habit>().valueOr({}).isEmpty())
        return;
    // The store has just read as empty, so fixed sort orders 0 and 1 are enough. The next habit
    // made through HabitService::nextSortOrder() then gets 2.
    auto *reading = context.insert(new Habit(u"Read 20 min"_s, u"book"_s, u"AF52DE"_s, 0));
    reading->setDailyTarget(1);
    auto *exercise = context.insert(new Habit(u"Exercise"_s, u"figure.run"_s, u"35C759"_s, 1));
    // Weekday numbers counted from 1, as elsewhere in the habit code. The reading habit gets no
    // such list.
    exercise->setScheduledWeekdays({ 2, 4, 6 });
}

// The one seeded record that is logged and synced like an edit.
void seedSharedList(ModelContext &context)
{
    const QString name = u"Shared"_s;
    if (listExists(name, context))
        return;
    auto *list = context.insert(new TaskList(name, u"FF2D55"_s, u"person.2"_s, nextListSortOrder(context), false));
    // Set before the entry is logged, so the record already matches the shared state the entry
    // reports.
    list->setIsShared(true);
    ActivityLogger::log(u"list"_s, list->id(), list->name(), ActivityLogger::Action::created, QString(), true, context);
}

void seedStudyList(ModelContext &context)
{
    const QString name = u"Uni"_s;
    if (!listExists(name, context))
        context.insert(new TaskList(name, u"4772FA"_s, u"graduationcap"_s, nextListSortOrder(context), false));
    // The tags are checked separately from the list, so a missing tag is still added when the Uni
    // list already exists.
    ensureTag(u"assignment"_s, u"F5A623"_s, context);
    ensureTag(u"revision"_s, u"AF52DE"_s, context);
}
} // namespace

void OnboardingSeeder::finish(const QList<OnboardingUseCase> &selected, ModelContext &context, AppState &appState,
                              SettingsStore &settings)
{
    // Depends on the order of the selection: Habits picked before Study opens to Habits, and the
    // reverse opens to Focus.
    const OnboardingUseCase primary = OnboardingUseCases::primary(selected);
    const AppSection section = OnboardingUseCases::startSection(primary);
    settings.setPrimaryUseCase(OnboardingUseCases::toString(primary));
    // The setting covers later launches; the call on the app state below switches the window that
    // is open now.
    settings.setStartupSection(AppSections::toString(section));
    appState.setSection(section);

    // Only ever turns the timer on. A selection without Study or Focus leaves the setting as it
    // was.
    if (selected.contains(OnboardingUseCase::Study) || selected.contains(OnboardingUseCase::Focus))
        settings.setShowMenuBarTimer(true);
    if (selected.contains(OnboardingUseCase::Shared)) {
        // Written before the list is seeded, and only for this use case; other selections leave
        // the sharing default alone.
        settings.setShareNewItemsByDefault(false);
        seedSharedList(context);
    }
    if (selected.contains(OnboardingUseCase::Study))
        seedStudyList(context);
    if (selected.contains(OnboardingUseCase::Habits))
        seedStarterHabits(context);

    // One save covers everything inserted above. A failure is only logged, so onboarding still
    // completes and does not come up again because of it.
    if (const StoreStatus saved = context.save(); !saved.isOk())
        qCWarning(lcStore).noquote() << "onboarding save failed, the starter data stays pending:" << saved.error();
    settings.setHasOnboarded(true);
}

QList<OnboardingSeeder::SummaryLine> OnboardingSeeder::summaryLines(const QList<OnboardingUseCase> &selected)
{
    // Gives each line a fresh id, so ids from two calls never match and cannot be used to compare
    // summaries.
    const auto line = [](const QString &icon, const QString &text) {
        return SummaryLine { QUuid::createUuid(), icon, text };
    };
    QList<SummaryLine> lines;
    // Goes through the same primary() and startSection() calls as finish(), so the first line
    // names the section that is really set.
    switch (OnboardingUseCases::startSection(OnboardingUseCases::primary(selected))) {
    case AppSection::Pomodoro:
        lines.append(line(u"timer"_s, u"Opens to Focus each time you launch Quorvale"_s));
        break;
    case AppSection::Habits:
        lines.append(line(u"leaf"_s, u"Opens to Habits each time you launch Quorvale"_s));
        break;
    // Covers Personal and Shared, which start in Tasks, and an empty selection, which counts as
    // Personal.
    default:
        lines.append(line(u"checkmark.circle"_s, u"Opens to your tasks each time you launch Quorvale"_s));
        break;
    }
    const bool study = selected.contains(OnboardingUseCase::Study);
    if (study)
        lines.append(
            line(u"graduationcap"_s, u"Added a Uni list with \u201Cassignment\u201D and \u201Crevision\u201D tags"_s));
    if (selected.contains(OnboardingUseCase::Habits))
        lines.append(line(u"repeat"_s, u"Created starter habits: Read 20 min and Exercise"_s));
    if (selected.contains(OnboardingUseCase::Shared))
        lines.append(line(u"person.2"_s, u"Made a Shared list. New items stay private until you share them"_s));
    // Mirrors the condition for the timer setting in finish(). Picking both Study and Focus still
    // gives one line.
    if (study || selected.contains(OnboardingUseCase::Focus))
        lines.append(line(u"menubar.rectangle"_s, u"Pinned the focus timer to your tray"_s));
    return lines;
}
