/*
 * Turns stored activity events into rows for the view, by way of two models. A live query holds
 * the events of the shown task and works out each displayed value through a role function, and a
 * proxy on top lets through only the first rows. The count is taken from the query and not from
 * the proxy, so it can exceed the number of rows listed. Showing another task replaces the query
 * and collapses the section, while refreshTimes keeps the query and has its rows refreshed.
 */
#include "app/detail/taskhistorycontroller.h"

#include "app/activity/activitywording.h"
#include "app/activity/relativetime.h"
#include "app/models/livequerymodel.h"
#include "core/models/activityevent.h"
#include "core/models/taskitem.h"
#include "core/models/useraccount.h"
#include "core/support/colorhex.h"
#include "core/support/theme/thememanager.h"
#include "platform/calendar.h"
#include "platform/clock.h"
#include "platform/store/modelcontext.h"

using namespace Qt::StringLiterals;

// The first rows of the full list, so the view draws no more than it shows.
class TaskHistoryController::FirstRows : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    // Rows count from 0, so 0 to 39 pass and 40 does not. With 55 events the view gets 40 rows,
    // while count still says 55.
    [[nodiscard]] bool filterAcceptsRow(int sourceRow, const QModelIndex &) const override
    {
        return sourceRow < shownEntries;
    }
};

namespace {
// Null both for an event without an author id and for an id that no stored account has, so the
// author roles treat the two cases alike.
const UserAccount *authorOf(const ActivityEvent &event, const ModelContext &context)
{
    return event.authorID() ? context.find<UserAccount>(*event.authorID()) : nullptr;
}
} // namespace

TaskHistoryController::TaskHistoryController(ModelContext &context, const ThemeManager &theme, QObject *parent)
    : TaskSection(context, parent)
    , m_events(std::make_unique<LiveQueryModel>(context))
    , m_shown(std::make_unique<FirstRows>())
{
    // The role functions run long after this constructor has returned. They hold this pointer and
    // the theme reference, so the store and the theme must outlive the model.
    const ModelContext *store = &context;
    m_events->addRole<ActivityEvent>(
        "label", [](const ActivityEvent &e) { return ActivityWording::historyLabel(e.action(), e.detail()); });
    m_events->addRole<ActivityEvent>("icon",
                                     [](const ActivityEvent &e) { return ActivityWording::historyIcon(e.action()); });
    m_events->addRole<ActivityEvent>("iconColor", [&theme](const ActivityEvent &e) {
        return ActivityWording::colorOf(ActivityWording::historyTone(e.action()), theme);
    });
    m_events->addRole<ActivityEvent>("hasAuthor",
                                     [store](const ActivityEvent &e) { return authorOf(e, *store) != nullptr; });
    m_events->addRole<ActivityEvent>("authorName", [store](const ActivityEvent &e) {
        const UserAccount *author = authorOf(e, *store);
        return author ? author->displayName() : QString();
    });
    m_events->addRole<ActivityEvent>("authorInitials", [store](const ActivityEvent &e) {
        const UserAccount *author = authorOf(e, *store);
        return author ? author->initials() : QString();
    });
    // Without an author the variant is empty and not some default colour, so the view can tell the
    // two apart.
    m_events->addRole<ActivityEvent>("authorColor", [store](const ActivityEvent &e) {
        const UserAccount *author = authorOf(e, *store);
        return author ? QVariant(ColorHex::color(author->colorHex())) : QVariant();
    });
    // Depends on the present moment as well as on the event, so it goes stale without any stored
    // change; refreshTimes is there for that.
    m_events->addRole<ActivityEvent>("relativeTime", [](const ActivityEvent &e) {
        return RelativeTime::format(e.createdAt(), Clock::now(), Calendar::current());
    });
    m_events->addRole<ActivityEvent>(
        "timeTooltip", [](const ActivityEvent &e) { return RelativeTime::tooltip(e.createdAt(), Calendar::current()); },
        { "createdAt" });
    m_shown->setSourceModel(m_events.get());
    // Forwarded from the full query, in line with count, and not from the shortened proxy.
    connect(m_events.get(), &LiveQueryModel::countChanged, this, &TaskHistoryController::countChanged);
    // The icon colours are worked out from the theme inside the rows, and detailChanged does not
    // reach the model.
    connect(&theme, &ThemeManager::accentIDChanged, this, &TaskHistoryController::refreshTimes);
}

TaskHistoryController::~TaskHistoryController() = default;

QAbstractItemModel *TaskHistoryController::entries() const
{
    return m_shown.get();
}

int TaskHistoryController::count() const
{
    // Counts the whole query: reading it from m_shown would stop at shownEntries.
    return m_events->count();
}

void TaskHistoryController::setExpanded(bool expanded)
{
    if (m_expanded == expanded)
        return;
    m_expanded = expanded;
    Q_EMIT expandedChanged();
}

QString TaskHistoryController::toggleText() const
{
    return m_expanded ? tr("Hide activity") : tr("Show activity");
}

QString TaskHistoryController::toggleAccessibleName() const
{
    return m_expanded ? tr("Hide activity history") : tr("Show activity history");
}

void TaskHistoryController::resetViewState()
{
    setExpanded(false);
    // The id is copied into the predicate, so the query does not depend on the task object staying
    // alive.
    const std::optional<QUuid> taskID = task() ? std::optional(task()->id()) : std::nullopt;
    FetchDescriptor<ActivityEvent> ofTask;
    ofTask.predicate = [taskID](const ActivityEvent &event) {
        // With no task the first test fails for every event, which leaves the list empty. The kind
        // is compared too, so an entry about another sort of record does not match.
        return taskID && event.entityKind() == u"task" && event.entityID() == taskID;
    };
    ofTask.sortBy = { SortDescriptor<ActivityEvent>::by(&ActivityEvent::createdAt, Qt::DescendingOrder) };
    // The author roles read accounts, so the query also names that type: a renamed author must
    // show up although no event changed.
    m_events->setQuery(LiveQuery::of(ofTask).dependingOn(UserAccount::staticEntityType()));
    // Emitted by hand so that bindings read the count again for the new task, whatever the model
    // itself reports.
    Q_EMIT countChanged();
}

void TaskHistoryController::refreshTimes()
{
    m_events->refresh();
}
