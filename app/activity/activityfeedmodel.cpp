/*
 * Turns stored activity events into feed rows in two stages. A rebuild fetches the events newest
 * first, filters them and hands the kept records to the base model, while the role functions
 * registered in the constructor work out each cell's text and colour from a record. Opening the
 * feed, changing a filter and relevant store changes cause a rebuild; the one-minute timer and a
 * new accent only refresh the roles of the rows already there. Store changes are ignored while the
 * feed is closed, because opening it rebuilds from scratch.
 */
#include "app/activity/activityfeedmodel.h"

#include "app/activity/activitywording.h"
#include "app/activity/relativetime.h"
#include "app/menuchoice.h"
#include "core/models/activityevent.h"
#include "core/models/taskitem.h"
#include "core/models/useraccount.h"
#include "core/services/shell/appstate.h"
#include "core/support/colorhex.h"
#include "core/support/theme/thememanager.h"
#include "platform/calendar.h"
#include "platform/clock.h"
#include "platform/store/modelchanges.h"
#include "platform/store/modelcontext.h"

using namespace Qt::StringLiterals;

QString ActivityFeedModel::emptyTitle() const
{
    return isFilterActive() ? tr("Nothing here yet") : tr("No activity yet");
}

QString ActivityFeedModel::emptyMessage() const
{
    return isFilterActive() ? tr("No activity matches this filter. Try “All” or turn off shared-only.")
                            : tr("Edits, completions, and everything that happens on shared items will appear here.");
}

namespace {
struct FilterInfo {
    ActivityFeedModel::Filter filter;
    QStringView raw;
    const char *label;
    QStringView symbol;
};
// The entries must stand in the order of the Filter enum, because toString uses the enum's value
// as the index: Lists is 2 and reads the third entry. A new filter needs an entry at the matching
// place and a case in matches.
constexpr FilterInfo filters[] = {
    { ActivityFeedModel::Filter::All, u"all", QT_TRANSLATE_NOOP("ActivityFeedModel", "All"), u"square.stack.3d.up" },
    { ActivityFeedModel::Filter::Tasks, u"tasks", QT_TRANSLATE_NOOP("ActivityFeedModel", "Tasks"),
      u"checkmark.circle" },
    { ActivityFeedModel::Filter::Lists, u"lists", QT_TRANSLATE_NOOP("ActivityFeedModel", "Lists"), u"list.bullet" },
    { ActivityFeedModel::Filter::Habits, u"habits", QT_TRANSLATE_NOOP("ActivityFeedModel", "Habits"), u"leaf" },
    { ActivityFeedModel::Filter::Comments, u"comments", QT_TRANSLATE_NOOP("ActivityFeedModel", "Comments"),
      u"text.bubble" },
};
constexpr std::chrono::minutes feedClockInterval { 1 };
} // namespace

ActivityFeedModel::ActivityFeedModel(ModelContext &context, AppState &appState, const ThemeManager &theme,
                                     TimerSource &timers, QObject *parent)
    : LiveQueryModel(parent)
    , m_context(&context)
    , m_appState(appState)
    , m_theme(theme)
    , m_clockTimer(timers.createTimer())
{
    // Roles are registered in the order of the Role enum, and addFeedRole asserts that each gets
    // the number the enum gives it. A role inserted in one place has to be inserted at the same
    // position in the other.
    addFeedRole(DayTitleRole, "dayTitle", [](const ActivityEvent &event) { return dayTitle(event.createdAt()); });
    addFeedRole(DisplayTitleRole, "displayTitle",
                [](const ActivityEvent &event) { return ActivityWording::displayTitle(event.entityTitle()); });
    addFeedRole(DetailLineRole, "detailLine", [](const ActivityEvent &event) {
        return ActivityWording::feedDetailLine(event.action(), event.detail());
    });
    addFeedRole(IconRole, "symbol",
                [](const ActivityEvent &event) { return ActivityWording::feedIcon(event.action()); });
    addFeedRole(IconColorRole, "symbolColor", [this](const ActivityEvent &event) {
        return ActivityWording::colorOf(ActivityWording::feedTone(event.action()), m_theme);
    });
    addFeedRole(AuthorNameRole, "authorName", [this](const ActivityEvent &event) { return authorNameOf(event); });
    addFeedRole(AuthorInitialsRole, "authorInitials", [this](const ActivityEvent &event) {
        const UserAccount *author = authorOf(event);
        return author ? author->initials() : QString();
    });
    addFeedRole(AuthorColorRole, "authorColor", [this](const ActivityEvent &event) {
        const UserAccount *author = authorOf(event);
        return author ? QVariant(ColorHex::color(author->colorHex())) : QVariant();
    });
    addFeedRole(HasAuthorRole, "hasAuthor", [this](const ActivityEvent &event) { return authorOf(event) != nullptr; });
    addFeedRole(RelativeTimeRole, "relativeTime", [](const ActivityEvent &event) {
        return RelativeTime::format(event.createdAt(), Clock::now(), Calendar::current());
    });
    addFeedRole(TimeTooltipRole, "timeTooltip", [](const ActivityEvent &event) {
        return RelativeTime::tooltip(event.createdAt(), Calendar::current());
    });
    addFeedRole(IsNavigableRole, "isNavigable",
                [](const ActivityEvent &event) { return event.entityKind() == u"task"; });
    addFeedRole(AccessibilityTextRole, "accessibilityText", [this](const ActivityEvent &event) {
        return authorNameOf(event) + u": "_s + ActivityWording::displayTitle(event.entityTitle()) + u", "_s
            + ActivityWording::feedDetailLine(event.action(), event.detail()) + u", "_s
            + RelativeTime::format(event.createdAt(), Clock::now(), Calendar::current());
    });
    connect(&context, &ModelContext::changesPublished, this, &ActivityFeedModel::onChangesPublished);
    connect(&appState, &AppState::activityPresentedChanged, this, &ActivityFeedModel::onPresentedChanged);
    // Icons with the accent tone take their colour from the theme, so a new accent means reading
    // the roles again although no record changed.
    connect(&theme, &ThemeManager::accentIDChanged, this, &ActivityFeedModel::refreshTimes);
    m_clockTimer->setInterval(feedClockInterval);
    connect(m_clockTimer.get(), &Timer::timeout, this, &ActivityFeedModel::refreshTimes);
    // Signals report only later changes, so the current state is taken up by hand: a feed that is
    // already presented gets its rows and its running timer here.
    onPresentedChanged();
}

QString ActivityFeedModel::toString(Filter filter)
{
    return filters[int(filter)].raw.toString();
}

std::optional<ActivityFeedModel::Filter> ActivityFeedModel::filterFromString(const QString &raw)
{
    // The comparison is exact and case-sensitive: "tasks" gives Tasks, while "Tasks" gives no
    // filter.
    for (const FilterInfo &info : filters) {
        if (info.raw == raw)
            return info.filter;
    }
    return std::nullopt;
}

bool ActivityFeedModel::matches(Filter filter, const ActivityEvent &event)
{
    switch (filter) {
    case Filter::All:
        return true;
    case Filter::Tasks:
        return event.entityKind() == u"task";
    case Filter::Lists:
        return event.entityKind() == u"list";
    case Filter::Habits:
        return event.entityKind() == u"habit";
    case Filter::Comments:
        // The action counts as well as the kind, so an event with the action "commented" and the
        // kind "task" shows under both Tasks and Comments.
        return event.action() == u"commented" || event.entityKind() == u"comment";
    }
    return false;
}

QString ActivityFeedModel::dayTitle(const QDateTime &instant)
{
    const Calendar calendar = Calendar::current();
    const QDate day = calendar.dateOf(instant);
    const QDate today = calendar.dateOf(Clock::now());
    // Calendar days are compared, not elapsed hours, so an event from 23:50 reads "Yesterday" at
    // 00:10. Both tests come before the one for the year: on Jan 1, 2026, an event of Dec 31, 2025
    // is still "Yesterday", and one of Dec 30 reads "Dec 30, 2025".
    if (day == today)
        return tr("Today");
    if (day == today.addDays(-1))
        return tr("Yesterday");
    return calendar.locale().toString(day, day.year() == today.year() ? u"dddd, MMM d"_s : u"MMM d, yyyy"_s);
}

void ActivityFeedModel::setFilter(Filter filter)
{
    if (m_filter == filter)
        return;
    m_filter = filter;
    // The signal goes out before the rows change, so a directly connected handler sees the new
    // filter together with the old rows.
    Q_EMIT filterChanged();
    rebuild();
}

void ActivityFeedModel::setPartnerOnly(bool partnerOnly)
{
    if (m_partnerOnly == partnerOnly)
        return;
    m_partnerOnly = partnerOnly;
    Q_EMIT filterChanged();
    rebuild();
}

QVariantList ActivityFeedModel::filterChoices() const
{
    QList<MenuChoice> choices;
    for (const FilterInfo &info : filters)
        choices.append(MenuChoice(tr(info.label), int(info.filter)).withSymbol(info.symbol.toString()));
    return MenuChoice::list(choices);
}

void ActivityFeedModel::onPresentedChanged()
{
    if (!m_appState.activityPresented()) {
        m_clockTimer->stop();
        return;
    }
    // Taken before the reset, so that filterChanged is emitted only if the reset alters something:
    // a feed left on Habits signals, one left on All with the switch off does not.
    const bool wasActive = isFilterActive();
    m_filter = Filter::All;
    m_partnerOnly = false;
    if (wasActive)
        Q_EMIT filterChanged();
    rebuild();
    m_clockTimer->start();
}

void ActivityFeedModel::onChangesPublished(const ModelChanges &changes)
{
    if (!m_appState.activityPresented())
        return;
    // Accounts matter as well as events, since rows show the author's name, initials and colour,
    // and meID feeds the shared-only filter.
    if (changes.touches(ActivityEvent::staticEntityType()) || changes.touches(UserAccount::staticEntityType()))
        rebuild();
}

std::optional<QUuid> ActivityFeedModel::meID() const
{
    // A failed fetch is treated as an empty list, so the result is the same as when no account is
    // marked as the user's own.
    for (const UserAccount *account : m_context->fetch<UserAccount>().valueOr({})) {
        if (account->isMe())
            return account->id();
    }
    return std::nullopt;
}

void ActivityFeedModel::rebuild()
{
    QList<ActivityEvent *> kept;
    // If the context has been destroyed, nothing is kept and the model ends up with no rows.
    if (m_context) {
        const std::optional<QUuid> me = meID();
        FetchDescriptor<ActivityEvent> newestFirst;
        newestFirst.sortBy = { SortDescriptor<ActivityEvent>::by(&ActivityEvent::createdAt, Qt::DescendingOrder) };
        for (ActivityEvent *event : m_context->fetch(newestFirst).valueOr({})) {
            // Drops events without an author and the user's own. If meID found nothing, an
            // existing author never equals the empty optional, so all events with an author stay.
            if (m_partnerOnly && (!event->authorID() || event->authorID() == me))
                continue;
            if (!matches(m_filter, *event))
                continue;
            kept.append(event);
            // The limit counts kept events, not examined ones: with 300 events of which 50 are
            // comments, the Comments filter goes through all 300 and shows 50.
            if (kept.size() == maximumEntries)
                break;
        }
    }
    QList<ListRow> rows;
    rows.reserve(kept.size());
    for (ActivityEvent *event : std::as_const(kept))
        rows.append(ListRow::of(event));
    setRows(rows);
}

void ActivityFeedModel::refreshTimes()
{
    refreshRoles();
}

UserAccount *ActivityFeedModel::authorOf(const ActivityEvent &event) const
{
    // Callers must handle null, which is the result for an event without an author; the ID is
    // checked first because it is dereferenced for the lookup.
    return event.authorID() && m_context ? m_context->find<UserAccount>(*event.authorID()) : nullptr;
}

QString ActivityFeedModel::authorNameOf(const ActivityEvent &event) const
{
    const UserAccount *author = authorOf(event);
    return author ? author->displayName() : tr("System");
}

void ActivityFeedModel::addFeedRole(Role role, const QByteArray &name,
                                    std::function<QVariant(const ActivityEvent &)> value)
{
    // Q_ASSERT disappears in builds without assertions, which would leave the variable unused,
    // hence the attribute.
    [[maybe_unused]] const int added = addRole<ActivityEvent>(name, std::move(value));
    Q_ASSERT(added == role);
}

bool ActivityFeedModel::navigate(int row)
{
    if (row < 0 || row >= count() || !m_context)
        return false;
    // The cast relies on rebuild, which fills the rows with ActivityEvent records only.
    const ActivityEvent &event = *static_cast<const ActivityEvent *>(rows()[row].record);
    if (event.entityKind() != u"task" || !event.entityID())
        return false;
    // The task is looked up at the moment of opening, since an entry can outlive the task it
    // names. In that case the feed stays open.
    const TaskItem *task = m_context->find<TaskItem>(*event.entityID());
    if (!task)
        return false;
    m_appState.showTask(*task);
    close();
    return true;
}

void ActivityFeedModel::close()
{
    // The timer is not stopped here; onPresentedChanged does that when the state reports the
    // change.
    m_appState.setActivityPresented(false);
}
