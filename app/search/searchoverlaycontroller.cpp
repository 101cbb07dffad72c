/*
 * Runs the search overlay from typed query to chosen result. Work starts once attach() has stored
 * the collaborators, called by the second constructor or by classBegin() when QML makes the
 * object. From then on refresh() asks the engine for sections whenever the query, the stored data
 * or the external events setting changes, and hands them to the results model. The selection is an
 * index into that model's results; perform() turns the chosen one into navigation through AppState
 * and closes, except for a template, which makes a task and leaves a confirmation up until a timer
 * closes the overlay.
 */
#include "app/search/searchoverlaycontroller.h"

#include "app/menuchoice.h"
#include "app/viewservices.h"
#include "core/models/externalevent.h"
#include "core/models/tag.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/models/tasktemplate.h"
#include "core/services/activity/activitylogger.h"
#include "core/services/capture/quickaddtask.h"
#include "core/services/search/searchengine.h"
#include "core/services/shell/appstate.h"
#include "core/services/shell/settingsstore.h"
#include "core/services/tasks/taskindex.h"
#include "core/services/tasks/tasktemplatebuilder.h"
#include "platform/store/modelcontext.h"
#include "platform/timer.h"

using namespace Qt::StringLiterals;

SearchOverlayController::SearchOverlayController(QObject *parent)
    : QObject(parent)
{
}

SearchOverlayController::SearchOverlayController(const Collaborators &collaborators, QObject *parent)
    : QObject(parent)
{
    attach(collaborators);
}

SearchOverlayController::~SearchOverlayController() = default;

void SearchOverlayController::classBegin()
{
    // QML calls this before it assigns properties, so a query bound in QML already finds the
    // collaborators in place.
    ViewServices &services = ViewServices::of(this);
    attach({ services.context(), services.appState(), services.settings(), services.timers(), services.searchEngine(),
             services.taskIndex() });
}

void SearchOverlayController::attach(const Collaborators &collaborators)
{
    // The struct holds references, which cannot be assigned later, so it is built on the heap when
    // known; a null pointer means not attached yet. What the references name has to outlive this
    // controller.
    m_collaborators = std::make_unique<Collaborators>(collaborators);
    m_closeTimer = collaborators.timers.createTimer();
    m_closeTimer->setSingleShot(true);
    m_closeTimer->setInterval(confirmationTime);
    connect(m_closeTimer.get(), &Timer::timeout, this, &SearchOverlayController::close);
    // Closed by anyone, this overlay is done: its confirmation must not close the next one.
    connect(&collaborators.appState, &AppState::searchPresentedChanged, this, [this] {
        if (!m_collaborators->appState.searchPresented())
            m_closeTimer->stop();
    });
    connect(&collaborators.context, &ModelContext::changesPublished, this, &SearchOverlayController::refresh);
    connect(&collaborators.settings, &SettingsStore::showExternalEventsChanged, this,
            &SearchOverlayController::refresh);
    // Fills the model for the empty query too, so the content is settled before the first
    // keystroke.
    refresh();
}

void SearchOverlayController::setQuery(const QString &query)
{
    if (m_query == query)
        return;
    m_query = query;
    Q_EMIT queryChanged();
    refresh();
    setSelectedIndex(0);
}

int SearchOverlayController::selectedRow() const
{
    // A refresh after a data change keeps the index even if the list shrinks. With index 4 and
    // three results left this gives -1, and activate() then does nothing.
    return m_results.rowOfResult(m_selectedIndex);
}

SearchOverlayController::Content SearchOverlayController::content() const
{
    // Tested first because the results stay in the model while a confirmation shows; the other way
    // round they would hide it.
    if (!m_confirmation.isEmpty())
        return Content::Confirmation;
    if (!m_results.results().isEmpty())
        return Content::Results;
    return m_query.trimmed().isEmpty() ? Content::Prompt : Content::NoResults;
}

QVariantList SearchOverlayController::keyHints()
{
    return MenuChoice::list(
        { MenuChoice(tr("Navigate")).withDetail(u"↑↓"_s).withAccessibleName(tr("Up and down arrows")),
          MenuChoice(tr("Open")).withDetail(u"↵"_s).withAccessibleName(tr("Return")),
          MenuChoice(tr("Close")).withDetail(u"esc"_s).withAccessibleName(tr("Escape")) });
}

QString SearchOverlayController::emptyMessage() const
{
    if (content() == Content::NoResults)
        return tr("No results for \u201C%1\u201D").arg(m_query.trimmed());
    return tr("Search tasks, events, habits, filters, subjects, and more");
}

void SearchOverlayController::refresh()
{
    // A query set before attach() is kept but not searched; attach() refreshes once the engine is
    // there.
    if (!m_collaborators)
        return;
    const SearchContext searchContext { m_collaborators->appState.scope(),
                                        m_collaborators->settings.showExternalEvents(),
                                        ActivityLogger::currentAccountID(m_collaborators->context) };
    m_results.setSections(m_collaborators->engine.sections(m_query, searchContext), m_query);
    Q_EMIT contentChanged();
    // Sent even though the index is unchanged: selectedRow shares this signal, and new sections
    // can move the same result index to another row.
    Q_EMIT selectedIndexChanged();
}

void SearchOverlayController::setSelectedIndex(int index)
{
    if (m_selectedIndex == index)
        return;
    m_selectedIndex = index;
    Q_EMIT selectedIndexChanged();
}

void SearchOverlayController::moveSelection(int delta)
{
    const int count = int(m_results.results().size());
    if (count == 0 || !m_confirmation.isEmpty())
        return;
    // With five results and index 3, a delta of 4 gives min(7, 4) = 4 and a delta of -9 gives
    // max(0, -6) = 0. An index left beyond a shrunken list is pulled back into range as well.
    setSelectedIndex(std::max(0, std::min(m_selectedIndex + delta, count - 1)));
}

void SearchOverlayController::hoverResult(int resultIndex)
{
    if (resultIndex >= 0 && resultIndex < m_results.results().size())
        setSelectedIndex(resultIndex);
}

void SearchOverlayController::activate()
{
    // A second Return while the confirmation shows would otherwise make another task from the same
    // template.
    if (m_confirmation.isEmpty())
        activateResult(m_selectedIndex);
}

void SearchOverlayController::activateResult(int resultIndex)
{
    if (!m_collaborators || resultIndex < 0 || resultIndex >= m_results.results().size())
        return;
    perform(m_results.results().at(resultIndex));
}

void SearchOverlayController::escape()
{
    // With "milk" typed, the first Escape empties the query and the second closes. A confirmation
    // skips the clearing step, since the query that led to it is still set.
    if (m_confirmation.isEmpty() && !m_query.isEmpty()) {
        setQuery(QString());
        return;
    }
    close();
}

void SearchOverlayController::close()
{
    m_closeTimer->stop();
    m_collaborators->appState.setSearchPresented(false);
}

void SearchOverlayController::perform(const SearchResult &result)
{
    AppState &appState = m_collaborators->appState;
    switch (result.kind) {
    case SearchResultKind::Task:
        appState.showTask(*result.as<TaskItem>());
        break;
    case SearchResultKind::Event:
        // Opens the calendar on the day the event starts; the event itself is not selected.
        appState.setSection(AppSection::Calendar);
        appState.setCalendarMode(CalendarMode::Day);
        appState.setCalendarAnchor(result.as<ExternalEvent>()->startDate());
        break;
    case SearchResultKind::Habit:
        appState.setSection(AppSection::Habits);
        break;
    case SearchResultKind::Filter:
        appState.setSection(AppSection::Tasks);
        appState.setSidebarSelection(SidebarItem::filter(result.record->id()));
        break;
    case SearchResultKind::Subject:
        appState.setSection(AppSection::Pomodoro);
        break;
    case SearchResultKind::Template:
        instantiateTemplate(result);
        // Returns rather than breaks, so the close() below the switch does not take the overlay
        // away before the confirmation is seen.
        return;
    case SearchResultKind::List:
        appState.setSection(AppSection::Tasks);
        appState.setSidebarSelection(SidebarItem::list(result.record->id()));
        break;
    case SearchResultKind::Tag:
        appState.setSection(AppSection::Tasks);
        appState.setSidebarSelection(SidebarItem::tag(result.record->id()));
        break;
    }
    close();
}

void SearchOverlayController::instantiateTemplate(const SearchResult &result)
{
    ModelContext &context = m_collaborators->context;
    // If fetching the tags fails, the builder gets an empty list and the task is still made.
    const TaskItem *made =
        TaskTemplateBuilder::instantiate(*result.as<TaskTemplate>(), context, context.fetch<Tag>().valueOr({}),
                                         QuickAddTask::inbox(context), m_collaborators->taskIndex.aboveAll());
    // A non-empty confirmation is the whole state change: it switches content(), blocks
    // moveSelection() and activate(), and makes escape() close.
    m_confirmation = made->title();
    Q_EMIT contentChanged();
    m_closeTimer->start();
}
