/*
 * Presents the planted focus sessions as a filtered list, with filter menus, totals and the
 * colours of the chosen scene. Each filter setter stores its value and calls applyFilters(), which
 * gives m_plants a new query built from all four filters. The totals are summed over that list,
 * while the menus and the empty texts look at every planted session, so choosing one filter does
 * not shrink the menus. Store changes arrive in onStoreChanged(), which tells QML what to read
 * again. attach() supplies the context and the rewarder that the getters need.
 */
#include "app/focus/grovegardencontroller.h"

#include "app/menuchoice.h"
#include "app/models/livequerymodel.h"
#include "app/viewservices.h"
#include "core/models/focussession.h"
#include "core/models/forestprofile.h"
#include "core/services/focus/forestcatalog.h"
#include "core/services/focus/grovegrowth.h"
#include "core/services/focus/groverewarder.h"
#include "core/support/datehelpers.h"
#include "platform/calendar.h"
#include "platform/clock.h"
#include "platform/store/modelchanges.h"
#include "platform/store/modelcontext.h"

#include <QCollator>
#include <QSet>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// A focus session with neither flag set stays out, as does a session of another kind. The list and
// the menus share this test, so the menus draw their names only from sessions the garden can show.
bool isPlanted(const FocusSession &session)
{
    return session.kind() == u"focus"_s && (session.completed() || session.withered());
}

// Trimmed of white space at both ends, line breaks excepted.
QString trimmedKeepingLineBreaks(const QString &text)
{
    // Scanning stops at a line break, so a space followed by a final line break stays: " Maths \n"
    // becomes "Maths \n".
    const auto blank = [](QChar c) { return c.isSpace() && c != u'\n' && c != u'\r'; };
    qsizetype begin = 0;
    qsizetype end = text.size();
    // For a text of blanks only, begin runs up to end, the second loop has nothing to do and the
    // result is empty.
    while (begin < end && blank(text.at(begin)))
        ++begin;
    while (end > begin && blank(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

// A chip's choices among names, each standing for itself.
QVariantList gardenFilterChoices(const QStringList &names, const QString &current)
{
    // options() drops empty names, so no choice is marked while the filter is empty.
    QList<MenuChoice> choices;
    for (const QString &name : names)
        choices.append(MenuChoice(name, name).markedCurrent(name == current));
    return MenuChoice::list(choices);
}

// The distinct trimmed names in the order of first use (first spelling kept), sorted as the
// user's language sorts, letter case ignored.
QStringList options(const QList<FocusSession *> &sessions, QString (FocusSession::*field)() const)
{
    QStringList names;
    QSet<QString> seen;
    for (const FocusSession *session : sessions) {
        // The getter is passed in as a member pointer, so the same code collects subject names and
        // list names.
        const QString name = trimmedKeepingLineBreaks((session->*field)());
        // "Maths" and "maths " share the key "maths", so only the one met first is kept.
        if (name.isEmpty() || seen.contains(name.toLower()))
            continue;
        seen.insert(name.toLower());
        names.append(name);
    }
    QCollator collator(Calendar::current().locale());
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // The stable sort leaves names that the collator rates as equal in the order they were met.
    std::stable_sort(names.begin(), names.end(),
                     [&collator](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
    return names;
}

// The start of the period shown, none for everything.
std::optional<QDateTime> periodStart(int range)
{
    const Calendar calendar = Calendar::current();
    const QDateTime now = Clock::now();
    // All has no case of its own: it falls to the default, which sets no lower limit on the start
    // time.
    switch (range) {
    case GroveGardenController::Today:
        return calendar.startOfDay(now);
    case GroveGardenController::Week: {
        // The system calendar's week, not the first weekday chosen in the settings.
        const Calendar system(calendar.timeZone(), Calendar::weekdayNumber(calendar.locale().firstDayOfWeek()),
                              calendar.locale());
        return system.startOfWeek(now);
    }
    case GroveGardenController::Month:
        return calendar.startOfMonth(now);
    default:
        return std::nullopt;
    }
}
} // namespace

GroveGardenController::GroveGardenController(QObject *parent)
    : QObject(parent)
{
}

GroveGardenController::GroveGardenController(ModelContext &context, GroveRewarder &rewarder, QObject *parent)
    : QObject(parent)
{
    attach(context, rewarder);
}

void GroveGardenController::classBegin()
{
    const ViewServices &services = ViewServices::of(this);
    attach(services.context(), services.groveRewarder());
}

void GroveGardenController::attach(ModelContext &context, GroveRewarder &rewarder)
{
    m_context = &context;
    m_rewarder = &rewarder;
    // The reward step takes the store at launch, which makes the profile and its scene readable.
    connect(m_rewarder, &GroveRewarder::containerChanged, this, &GroveGardenController::sceneChanged);
    m_plants = std::make_unique<LiveQueryModel>(context);
    // The names in braces are the session properties the value is computed from, so they have to
    // be kept in step with the lambda. artSize lists two because both the species and the duration
    // affect it.
    m_plants->addRole<FocusSession>("speciesID", [](const FocusSession &session) { return session.plantID(); },
                                    { "plantID" });
    m_plants->addRole<FocusSession>("stage", [](const FocusSession &session) { return stage(session); },
                                    { "durationSeconds" });
    m_plants->addRole<FocusSession>("artSize", [](const FocusSession &session) { return artSize(session); },
                                    { "plantID", "durationSeconds" });
    m_plants->addRole<FocusSession>("withered", [](const FocusSession &session) { return session.withered(); },
                                    { "withered" });
    m_plants->addRole<FocusSession>("detailLine", [](const FocusSession &session) { return detailLine(session); });
    connect(&context, &ModelContext::changesPublished, this, &GroveGardenController::onStoreChanged);
    // Gives the new model its first query, including filters that were set before the model
    // existed.
    applyFilters();
    // plants() has returned null until now, so readers are told to fetch the model.
    Q_EMIT plantsChanged();
}

// Defaulted here, where LiveQueryModel is a complete type, as deleting m_plants requires.
GroveGardenController::~GroveGardenController() = default;

QAbstractItemModel *GroveGardenController::plants() const
{
    return m_plants.get();
}

QVariantList GroveGardenController::rangeChoices()
{
    return MenuChoice::list({ MenuChoice(tr("Today"), Today), MenuChoice(tr("Week"), Week),
                              MenuChoice(tr("Month"), Month), MenuChoice(tr("All"), All) });
}

void GroveGardenController::setRange(int range)
{
    // The range check relies on Today being the lowest and All the highest value of the enum. A
    // number outside them is ignored and the present range stays.
    if (m_range == range || range < Today || range > All)
        return;
    m_range = range;
    applyFilters();
}

void GroveGardenController::setSubjectFilter(const QString &subject)
{
    // The comparison is exact, so going from "Maths" to "maths" still updates the stored text and
    // the query, although both give the same filter key.
    if (m_subjectFilter == subject)
        return;
    m_subjectFilter = subject;
    applyFilters();
}

void GroveGardenController::setProjectFilter(const QString &project)
{
    if (m_projectFilter == project)
        return;
    m_projectFilter = project;
    applyFilters();
}

void GroveGardenController::setSpeciesFilter(const QString &speciesID)
{
    if (m_speciesFilter == speciesID)
        return;
    m_speciesFilter = speciesID;
    applyFilters();
}

// Filter texts and session names are both passed through this key before they are compared, so the
// filter "maths" also finds "Maths ". Species ids do not use it and have to match exactly.
QString GroveGardenController::filterKey(const QString &name)
{
    return trimmedKeepingLineBreaks(name).toCaseFolded();
}

void GroveGardenController::onStoreChanged(const ModelChanges &changes)
{
    // Session changes can add or remove menu names and alter the totals. The query is not replaced
    // here, as the filters have not changed.
    if (changes.touches(FocusSession::staticEntityType())) {
        Q_EMIT optionsChanged();
        Q_EMIT summaryChanged();
    }
    if (changes.touches(ForestProfile::staticEntityType()))
        Q_EMIT sceneChanged();
}

void GroveGardenController::applyFilters()
{
    Q_EMIT filtersChanged();
    // The choices carry the mark of the current filter, so they have to be read again even when
    // the names stay the same.
    Q_EMIT optionsChanged();
    // Before attach() there is no model; the filters are stored already and take effect when
    // attach() calls this method.
    if (!m_plants)
        return;
    FetchDescriptor<FocusSession> fetch;
    // The predicate holds its own copies of the filters, so changing a member does not reach a
    // query already set. Each setter therefore has to call applyFilters().
    fetch.predicate = [start = periodStart(m_range), subject = filterKey(m_subjectFilter),
                       project = filterKey(m_projectFilter), species = m_speciesFilter](const FocusSession &session) {
        // A missing start or an empty key lets every session pass that condition. A subject or
        // project filter made of spaces alone also gives an empty key and so filters nothing.
        return isPlanted(session) && (!start || session.startedAt() >= *start)
            && (subject.isEmpty() || filterKey(session.subjectName()) == subject)
            && (project.isEmpty() || filterKey(session.listName()) == project)
            && (species.isEmpty() || session.plantID() == species);
    };
    fetch.sortBy = { SortDescriptor<FocusSession>::by(&FocusSession::startedAt) };
    m_plants->setQuery(LiveQuery::of(std::move(fetch)));
    // The totals are read from the model's records, so this signal follows the new query.
    Q_EMIT summaryChanged();
}

QList<FocusSession *> GroveGardenController::allPlanted() const
{
    FetchDescriptor<FocusSession> fetch;
    fetch.predicate = isPlanted;
    fetch.sortBy = { SortDescriptor<FocusSession>::by(&FocusSession::startedAt) };
    // A failed fetch is treated like a garden without plants.
    return m_context->fetch(fetch).valueOr({});
}

QList<FocusSession *> GroveGardenController::shown() const
{
    QList<FocusSession *> sessions;
    if (!m_plants)
        return sessions;
    // The cast relies on applyFilters() giving this model only queries for FocusSession.
    for (PersistentModel *record : m_plants->records())
        sessions.append(static_cast<FocusSession *>(record));
    return sessions;
}

QStringList GroveGardenController::subjectOptions() const
{
    return options(allPlanted(), &FocusSession::subjectName);
}

QStringList GroveGardenController::projectOptions() const
{
    return options(allPlanted(), &FocusSession::listName);
}

QVariantList GroveGardenController::subjectChoices() const
{
    return gardenFilterChoices(subjectOptions(), m_subjectFilter);
}

QVariantList GroveGardenController::projectChoices() const
{
    return gardenFilterChoices(projectOptions(), m_projectFilter);
}

QVariantList GroveGardenController::speciesChoices() const
{
    // The ids in use are collected first and the catalog is walked afterwards. Each species thus
    // appears once and in catalog order, and an id that the catalog does not list gets no choice.
    QSet<QString> present;
    for (const FocusSession *session : allPlanted())
        present.insert(session->plantID());
    QList<MenuChoice> species;
    for (const PlantSpecies &row : ForestCatalog::plants()) {
        if (present.contains(row.id))
            species.append(MenuChoice(row.name, row.id).markedCurrent(row.id == m_speciesFilter));
    }
    return MenuChoice::list(species);
}

QString GroveGardenController::speciesChipText() const
{
    return m_speciesFilter.isEmpty() ? tr("Species") : ForestCatalog::plant(m_speciesFilter).name;
}

QString GroveGardenController::filterAccessibleName(const QString &filterName, const QString &choice)
{
    // Both texts go in through a single arg() call, so a "%1" inside a subject or project name is
    // not replaced.
    return tr("%1 filter: %2").arg(filterName, choice.isEmpty() ? tr("all") : choice);
}

QString GroveGardenController::plural(qsizetype count)
{
    const int n = int(count);
    // The count fills %n and also picks the singular or plural form.
    return tr("%n plant(s)", nullptr, n);
}

QString GroveGardenController::summaryText() const
{
    const QList<FocusSession *> sessions = shown();
    // The sum covers the filtered rows, withered plants included, so it matches the plant count
    // beside it.
    qint64 seconds = 0;
    for (const FocusSession *session : sessions)
        seconds += session->durationSeconds();
    return tr("%1 · %2").arg(plural(sessions.size()), ForestCatalog::durationLabel(seconds));
}

QString GroveGardenController::summaryAccessibleName() const
{
    const QList<FocusSession *> sessions = shown();
    qint64 seconds = 0;
    for (const FocusSession *session : sessions)
        seconds += session->durationSeconds();
    return tr("%1, %2 of focus").arg(plural(sessions.size()), ForestCatalog::durationLabel(seconds));
}

QString GroveGardenController::accessibleName() const
{
    return tr("Grove garden, %1").arg(plural(m_plants ? m_plants->count() : 0));
}

bool GroveGardenController::isEmpty() const
{
    return !m_plants || m_plants->count() == 0;
}

QString GroveGardenController::emptyTitle() const
{
    // The test ignores the filters: with no planted session at all the garden is new, otherwise
    // the filters have hidden everything. emptyLine() asks the same question, so title and line
    // agree.
    return allPlanted().isEmpty() ? tr("No plants yet") : tr("No matching plants");
}

QString GroveGardenController::emptyLine() const
{
    return allPlanted().isEmpty() ? tr("Finish a focus session to grow your first plant.")
                                  : tr("Try different filters.");
}

QString GroveGardenController::sceneID() const
{
    const ForestProfile *profile = m_rewarder->profile();
    // Without a profile the meadow is shown. The sky, the ground and the dark flag all start from
    // this id, so they belong to one scene.
    return ForestCatalog::scene(profile ? profile->selectedSceneID() : u"meadow"_s).id;
}

QColor GroveGardenController::skyTop() const
{
    // The catalog stores the digits without #; a missing gradient entry gives an invalid colour.
    return QColor(u"#"_s + ForestCatalog::scene(sceneID()).gradientHexes.value(0));
}

QColor GroveGardenController::skyBottom() const
{
    return QColor(u"#"_s + ForestCatalog::scene(sceneID()).gradientHexes.value(1));
}

QColor GroveGardenController::ground() const
{
    return QColor(u"#"_s + ForestCatalog::scene(sceneID()).groundHex);
}

bool GroveGardenController::sceneIsDark() const
{
    return ForestCatalog::scene(sceneID()).isDark;
}

int GroveGardenController::stage(const FocusSession &session)
{
    // The stage follows from the duration alone, by the rewarder's own rule, so a withered plant
    // has one too.
    return GroveRewarder::toastStage(session.durationSeconds());
}

double GroveGardenController::artSize(const FocusSession &session)
{
    const int tier = ForestCatalog::plant(session.plantID()).tier;
    // The size starts at 42, grows by 4 per tier and by 1.5 per stage above 2, and is capped at
    // 62. Tier 1 at stage 3 gives 42 + 4 + 1.5 = 47.5. Tier 4 at stage 5 would give 62.5 and is
    // cut to 62. A stage below 2 takes 1.5 off for each step.
    return std::min(42.0 + 4.0 * tier + 1.5 * (stage(session) - 2), 62.0);
}

QString GroveGardenController::detailLine(const FocusSession &session)
{
    const Calendar calendar = Calendar::current();
    const QString name = ForestCatalog::plant(session.plantID()).name;
    // A withered plant is labelled as such in place of its stage name.
    QStringList parts { session.withered() ? tr("%1 (withered)").arg(name)
                                           : tr("%1 · %2").arg(name, GroveGrowth::stageName(stage(session))) };
    // Converted to the calendar's time zone before the date and time are taken apart, since a
    // session near midnight could otherwise show the wrong day.
    const QDateTime local = calendar.toLocal(session.startedAt());
    parts.append(tr("%1, %2").arg(calendar.locale().toString(local.date(), u"MMM d, yyyy"_s),
                                  DateHelpers::shortTime(local.time(), calendar.locale())));
    parts.append(ForestCatalog::durationLabel(session.durationSeconds()));
    // The task title takes precedence and the subject only fills in for a missing one, while the
    // list name is added independently. With the task "Essay", the subject "English" and the list
    // "School", the line ends in "Essay · School".
    if (!session.taskTitle().isEmpty())
        parts.append(session.taskTitle());
    else if (!session.subjectName().isEmpty())
        parts.append(session.subjectName());
    if (!session.listName().isEmpty())
        parts.append(session.listName());
    return parts.join(u" · "_s);
}
