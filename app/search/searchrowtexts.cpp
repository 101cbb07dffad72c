/*
 * Supplies the words, symbol and colour of one search result row, chosen by the kind of the
 * result. The functions keep no state: each reads the record behind the result afresh, so the
 * texts follow the record when a row is read again. An empty string means the row has nothing for
 * that place, and callers rely on it: the results model turns an empty tint into the accent
 * colour, and spokenDescription() drops empty parts. Wording is translated under the single
 * context SearchResultRow.
 */
#include "app/search/searchrowtexts.h"

#include "app/tasks/taskspokentext.h"
#include "core/models/externalcalendar.h"
#include "core/models/externalevent.h"
#include "core/models/habit.h"
#include "core/models/savedfilter.h"
#include "core/models/tag.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/models/tasktemplate.h"
#include "core/support/datehelpers.h"
#include "platform/textbounds.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// Looks the text up at run time, which the translation tools cannot see. Callers therefore wrap
// each literal in QT_TRANSLATE_NOOP with this same context; under a different one the lookup would
// miss and show the source text.
QString searchRowText(const char *text)
{
    return QCoreApplication::translate("SearchResultRow", text);
}

QString taskCountText(qsizetype count)
{
    // The count passed last picks the plural form for the language and also replaces %n, so it is
    // not filled in with arg().
    return QCoreApplication::translate("SearchResultRow", "%n task(s)", nullptr, int(count));
}
// The title as stored, or what stands for a missing one.
QString fullTitle(const SearchResult &result)
{
    switch (result.kind) {
    case SearchResultKind::Task: {
        const QString title = result.as<TaskItem>()->title();
        return title.isEmpty() ? searchRowText(QT_TRANSLATE_NOOP("SearchResultRow", "Untitled task")) : title;
    }
    case SearchResultKind::Event: {
        const QString title = result.as<ExternalEvent>()->title();
        return title.isEmpty() ? searchRowText(QT_TRANSLATE_NOOP("SearchResultRow", "Untitled event")) : title;
    }
    case SearchResultKind::Habit:
        return result.as<Habit>()->name();
    case SearchResultKind::Filter:
        return result.as<SavedFilter>()->name();
    case SearchResultKind::Subject:
        return result.subjectName;
    case SearchResultKind::Template:
        return result.as<TaskTemplate>()->name();
    case SearchResultKind::List:
        return result.as<TaskList>()->name();
    case SearchResultKind::Tag:
        return u'#' + result.as<Tag>()->name();
    }
    // Reached only by a value outside the listed kinds. With no default case above, compilers can
    // warn when a new kind is not handled.
    return {};
}
} // namespace

QString SearchRowTexts::displayTitle(const SearchResult &result)
{
    // The model splits its highlight from this text and not from the stored title, so what is
    // marked is what is displayed.
    return TextBounds::shown(fullTitle(result));
}

QString SearchRowTexts::symbol(const SearchResult &result)
{
    switch (result.kind) {
    case SearchResultKind::Task:
        return result.as<TaskItem>()->isCompleted() ? u"checkmark.circle.fill"_s : u"circle"_s;
    case SearchResultKind::Event:
        // The model gives events the dot icon style, so they need no symbol name.
        return {};
    case SearchResultKind::Habit:
        return result.as<Habit>()->icon();
    case SearchResultKind::Filter:
        return result.as<SavedFilter>()->icon();
    case SearchResultKind::Subject:
        return u"timer"_s;
    case SearchResultKind::Template:
        return result.as<TaskTemplate>()->icon();
    case SearchResultKind::List:
        return result.as<TaskList>()->icon();
    case SearchResultKind::Tag:
        return u"number"_s;
    }
    return {};
}

QString SearchRowTexts::tintHex(const SearchResult &result)
{
    switch (result.kind) {
    case SearchResultKind::Event: {
        const ExternalCalendar *calendar = result.as<ExternalEvent>()->calendar();
        // An event without a calendar gets this fixed colour, so it does not fall through to the
        // accent as an empty string would.
        return calendar ? calendar->colorHex() : u"5AC8FA"_s;
    }
    case SearchResultKind::Habit:
        return result.as<Habit>()->colorHex();
    case SearchResultKind::Filter:
        return result.as<SavedFilter>()->colorHex();
    case SearchResultKind::List:
        return result.as<TaskList>()->colorHex();
    case SearchResultKind::Tag:
        return result.as<Tag>()->colorHex();
    // Tasks, subjects and templates have no colour here, so their rows report that they use the
    // accent.
    default:
        return {};
    }
}

QString SearchRowTexts::subtitle(const SearchResult &result)
{
    switch (result.kind) {
    case SearchResultKind::Habit: {
        // A streak of 0 would read oddly as a count, so the row just says what it is; from 1 on it
        // reads "1-day streak" and so forth.
        const int streak = result.as<Habit>()->currentStreak();
        return streak >= 1 ? searchRowText(QT_TRANSLATE_NOOP("SearchResultRow", "%1-day streak")).arg(streak)
                           : searchRowText(QT_TRANSLATE_NOOP("SearchResultRow", "Habit"));
    }
    case SearchResultKind::Filter:
        // This count comes with the search result, unlike those for lists and tags, which are
        // taken from the record.
        return taskCountText(result.matchCount);
    case SearchResultKind::Subject:
        return searchRowText(QT_TRANSLATE_NOOP("SearchResultRow", "%1 focused"))
            .arg(durationLabel(result.totalSeconds));
    case SearchResultKind::List:
        return taskCountText(result.as<TaskList>()->activeTaskCount());
    case SearchResultKind::Tag: {
        const QList<TaskItem *> tasks = result.as<Tag>()->tasks();
        // Counts open tasks only: of five tasks with two completed and another in the trash, the
        // subtitle says two.
        return taskCountText(std::count_if(tasks.cbegin(), tasks.cend(), [](const TaskItem *task) {
            return !task->isCompleted() && !task->isInTrash();
        }));
    }
    default:
        return {};
    }
}

QString SearchRowTexts::detailFirst(const SearchResult &result)
{
    if (result.kind == SearchResultKind::Task) {
        const TaskList *list = result.as<TaskItem>()->list();
        return list ? list->name() : QString();
    }
    if (result.kind == SearchResultKind::Event) {
        const ExternalEvent *event = result.as<ExternalEvent>();
        // The second argument says whether a time belongs in the label, so an all-day event passes
        // false, as a task without a due time does in detailSecond().
        return DateHelpers::taskDueLabel(event->startDate(), !event->isAllDay());
    }
    return {};
}

QString SearchRowTexts::detailSecond(const SearchResult &result)
{
    if (result.kind == SearchResultKind::Task) {
        const TaskItem *task = result.as<TaskItem>();
        const auto due = task->dueDate();
        return due ? DateHelpers::taskDueLabel(*due, task->hasDueTime()) : QString();
    }
    if (result.kind == SearchResultKind::Event)
        return result.as<ExternalEvent>()->location();
    return {};
}

bool SearchRowTexts::isOverdue(const SearchResult &result)
{
    return result.kind == SearchResultKind::Task && result.as<TaskItem>()->isOverdue();
}

QString SearchRowTexts::durationLabel(qint64 seconds)
{
    // Whole minutes, rounded down, with negative input held at 0: 59 seconds gives "0m", 5400
    // gives 90 minutes and so "1h 30m", and 7200 gives "2h" without a zero remainder.
    const qint64 minutes = std::max<qint64>(0, seconds / 60);
    if (minutes < 60)
        return u"%1m"_s.arg(minutes);
    const qint64 rest = minutes % 60;
    return rest == 0 ? u"%1h"_s.arg(minutes / 60) : u"%1h %2m"_s.arg(minutes / 60).arg(rest);
}

QString SearchRowTexts::spokenDescription(const SearchResult &result)
{
    if (result.kind == SearchResultKind::Task)
        return TaskSpokenText::description(*result.as<TaskItem>(), true);
    QStringList parts { subtitle(result), detailFirst(result), detailSecond(result) };
    // A null QString compares equal to an empty one, so this removes both kinds and leaves no
    // stray commas. An event without a location is spoken as its date label alone.
    parts.removeAll(QString());
    return parts.join(u", "_s);
}
