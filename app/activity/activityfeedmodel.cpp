#include "activityfeedmodel.h"

#include "activityevent.h"
#include "activitywording.h"
#include "appstate.h"
#include "calendar.h"
#include "clock.h"
#include "colorhex.h"
#include "modelchanges.h"
#include "modelcontext.h"
#include "relativetime.h"
#include "taskitem.h"
#include "tasklist.h"
#include "thememanager.h"
#include "useraccount.h"

using namespace Qt::StringLiterals;

namespace {
struct FilterInfo {
    ActivityFeedModel::Filter filter;
    QStringView raw;
    const char *label;
    QStringView symbol;
};
constexpr FilterInfo filters[] = {
    { ActivityFeedModel::Filter::All, u"all", QT_TRANSLATE_NOOP("ActivityFeedModel", "All"), u"square.stack.3d.up" },
    { ActivityFeedModel::Filter::Tasks, u"tasks", QT_TRANSLATE_NOOP("ActivityFeedModel", "Tasks"),
      u"checkmark.circle" },
    { ActivityFeedModel::Filter::Lists, u"lists", QT_TRANSLATE_NOOP("ActivityFeedModel", "Lists"), u"list.bullet" },
    { ActivityFeedModel::Filter::Habits, u"habits", QT_TRANSLATE_NOOP("ActivityFeedModel", "Habits"), u"leaf" },
    { ActivityFeedModel::Filter::Comments, u"comments", QT_TRANSLATE_NOOP("ActivityFeedModel", "Comments"),
      u"text.bubble" },
};
constexpr int feedClockIntervalMs = 60 * 1000;
} // namespace

ActivityFeedModel::ActivityFeedModel(ModelContext &context, AppState &appState, const ThemeManager &theme,
                                     QObject *parent)
    : QAbstractListModel(parent)
    , m_context(&context)
    , m_appState(appState)
    , m_theme(theme)
{
    connect(&context, &ModelContext::changesPublished, this, &ActivityFeedModel::onChangesPublished);
    connect(&appState, &AppState::activityPresentedChanged, this, &ActivityFeedModel::onPresentedChanged);
    connect(&theme, &ThemeManager::accentIDChanged, this, &ActivityFeedModel::refreshTimes);
    m_clockTimer.setInterval(feedClockIntervalMs);
    connect(&m_clockTimer, &QTimer::timeout, this, &ActivityFeedModel::refreshTimes);
    onPresentedChanged();
}

QString ActivityFeedModel::toString(Filter filter)
{
    return filters[int(filter)].raw.toString();
}

std::optional<ActivityFeedModel::Filter> ActivityFeedModel::filterFromString(const QString &raw)
{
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
        return event.action() == u"commented" || event.entityKind() == u"comment";
    }
    return false;
}

QString ActivityFeedModel::dayTitle(const QDateTime &instant)
{
    const Calendar calendar = Calendar::current();
    const QDate day = calendar.dateOf(instant);
    const QDate today = calendar.dateOf(Clock::now());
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
    QVariantList choices;
    for (const FilterInfo &info : filters)
        choices.append(QVariantMap { { u"label"_s, tr(info.label) }, { u"symbol"_s, info.symbol.toString() } });
    return choices;
}

void ActivityFeedModel::onPresentedChanged()
{
    if (!m_appState.activityPresented()) {
        m_clockTimer.stop();
        return;
    }
    const bool wasActive = isFilterActive();
    m_filter = Filter::All;
    m_partnerOnly = false;
    if (wasActive)
        Q_EMIT filterChanged();
    rebuild();
    m_clockTimer.start();
}

void ActivityFeedModel::onChangesPublished(const ModelChanges &changes)
{
    if (!m_appState.activityPresented())
        return;
    if (changes.touches(ActivityEvent::staticEntityType()) || changes.touches(UserAccount::staticEntityType()))
        rebuild();
}

std::optional<QUuid> ActivityFeedModel::meID() const
{
    for (const UserAccount *account : m_context->fetch<UserAccount>().valueOr({})) {
        if (account->isMe())
            return account->id();
    }
    return std::nullopt;
}

void ActivityFeedModel::rebuild()
{
    QList<ActivityEvent *> kept;
    if (m_context) {
        const std::optional<QUuid> me = meID();
        FetchDescriptor<ActivityEvent> newestFirst;
        newestFirst.sortBy = { SortDescriptor<ActivityEvent>::by(&ActivityEvent::createdAt, Qt::DescendingOrder) };
        for (ActivityEvent *event : m_context->fetch(newestFirst).valueOr({})) {
            if (m_partnerOnly && (!event->authorID() || event->authorID() == me))
                continue;
            if (!matches(m_filter, *event))
                continue;
            kept.append(event);
            if (kept.size() == maximumEntries)
                break;
        }
    }
    const bool countChanges = kept.size() != m_events.size();
    beginResetModel();
    m_events = kept;
    endResetModel();
    if (countChanges)
        Q_EMIT countChanged();
}

void ActivityFeedModel::refreshTimes()
{
    if (!m_events.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_events.size()) - 1));
}

UserAccount *ActivityFeedModel::authorOf(const ActivityEvent &event) const
{
    return event.authorID() && m_context ? m_context->find<UserAccount>(*event.authorID()) : nullptr;
}

int ActivityFeedModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_events.size());
}

QVariant ActivityFeedModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ActivityEvent &event = *m_events.at(index.row());
    const UserAccount *author = authorOf(event);
    const QDateTime now = Clock::now();
    switch (Role(role)) {
    case ObjectRole:
        return QVariant::fromValue(static_cast<QObject *>(m_events.at(index.row())));
    case DayTitleRole:
        return dayTitle(event.createdAt());
    case DisplayTitleRole:
        return ActivityWording::displayTitle(event.entityTitle());
    case DetailLineRole:
        return ActivityWording::feedDetailLine(event.action(), event.detail());
    case IconRole:
        return ActivityWording::feedIcon(event.action());
    case IconColorRole:
        return ActivityWording::colorOf(ActivityWording::feedTone(event.action()), m_theme);
    case AuthorNameRole:
        return author ? author->displayName() : tr("System");
    case AuthorInitialsRole:
        return author ? author->initials() : QString();
    case AuthorColorRole:
        return author ? QVariant(ColorHex::color(author->colorHex())) : QVariant();
    case HasAuthorRole:
        return author != nullptr;
    case RelativeTimeRole:
        return RelativeTime::format(event.createdAt(), now, Calendar::current());
    case TimeTooltipRole:
        return RelativeTime::tooltip(event.createdAt(), Calendar::current());
    case IsNavigableRole:
        return event.entityKind() == u"task";
    case AccessibilityTextRole:
        return (author ? author->displayName() : tr("System")) + u": "_s
            + ActivityWording::displayTitle(event.entityTitle()) + u", "_s
            + ActivityWording::feedDetailLine(event.action(), event.detail()) + u", "_s
            + RelativeTime::format(event.createdAt(), now, Calendar::current());
    }
    return {};
}

QHash<int, QByteArray> ActivityFeedModel::roleNames() const
{
    return {
        { ObjectRole, "object" },
        { DayTitleRole, "dayTitle" },
        { DisplayTitleRole, "displayTitle" },
        { DetailLineRole, "detailLine" },
        { IconRole, "symbol" },
        { IconColorRole, "symbolColor" },
        { AuthorNameRole, "authorName" },
        { AuthorInitialsRole, "authorInitials" },
        { AuthorColorRole, "authorColor" },
        { HasAuthorRole, "hasAuthor" },
        { RelativeTimeRole, "relativeTime" },
        { TimeTooltipRole, "timeTooltip" },
        { IsNavigableRole, "isNavigable" },
        { AccessibilityTextRole, "accessibilityText" },
    };
}

bool ActivityFeedModel::navigate(int row)
{
    if (row < 0 || row >= m_events.size() || !m_context)
        return false;
    const ActivityEvent &event = *m_events.at(row);
    if (event.entityKind() != u"task" || !event.entityID())
        return false;
    const TaskItem *task = m_context->find<TaskItem>(*event.entityID());
    if (!task)
        return false;
    if (m_appState.section() != AppSection::Tasks)
        m_appState.setSection(AppSection::Tasks);
    m_appState.setSidebarSelection(task->list() ? SidebarItem::list(task->list()->id()) : SidebarItem::all());
    m_appState.setSelectedTaskID(task->id());
    close();
    return true;
}

void ActivityFeedModel::close()
{
    m_appState.setActivityPresented(false);
}
