/*
 * Parses a typed line into chips and, on submit, into a task. Each change of m_text is followed by
 * reparse(), which keeps m_parsed and m_chips in step with it; submit() relies on that, as it
 * builds the task from the last parse. Tokens whose chips were removed wait in m_kept and go into
 * every parse until the line is emptied. An add then sets two separate notices: a timed flash and
 * a spoken confirmation.
 */
#include "app/tasks/quickaddbarcontroller.h"

#include "app/qmlvaluelist.h"
#include "app/tasks/prioritychoices.h"
#include "core/models/sidebaritem.h"
#include "core/models/tag.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/services/capture/quickaddtask.h"
#include "core/services/shell/appstate.h"
#include "core/services/tasks/taskactions.h"
#include "core/support/colorhex.h"
#include "core/support/datehelpers.h"
#include "core/support/theme/thememanager.h"
#include "platform/calendar.h"
#include "platform/clock.h"
#include "platform/store/modelcontext.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace {
using Kind = QuickAddToken::Kind;

} // namespace

QuickAddBarController::QuickAddBarController(ModelContext &context, TaskIndex &index, AppState &appState,
                                             const SettingsStore &settings, const ThemeManager &theme,
                                             TimerSource &timers, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_index(index)
    , m_appState(appState)
    , m_settings(settings)
    , m_theme(theme)
    , m_confirmationTimer(timers.createTimer(Qt::PreciseTimer))
{
    m_confirmationTimer->setSingleShot(true);
    m_confirmationTimer->setInterval(confirmation);
    // The placeholder notifies through justAddedChanged too, so this also brings back the usual
    // hint.
    connect(m_confirmationTimer.get(), &Timer::timeout, this, [this] {
        m_justAdded = false;
        Q_EMIT justAddedChanged();
    });
    // A notice shown again as the section comes back would repeat old news.
    connect(&appState, &AppState::sectionChanged, this, [this] { setSpokenConfirmation({}); });
    // takeFocusRequest() sets the flag back to false, and that change must not ask for the focus
    // again.
    connect(&appState, &AppState::quickAddRequestedChanged, this, [this] {
        if (m_appState.quickAddRequested())
            comeOnScreenForRequest();
    });
}

void QuickAddBarController::comeOnScreenForRequest()
{
    // Completed and the Trash have no bar: the request would wait there for nothing, so the Inbox
    // shows instead, and a reader, whose keys land in a view they did not choose, hears so.
    const SidebarItem::Kind shown = m_appState.sidebarSelection().kind();
    const bool moved = shown == SidebarItem::Kind::Completed || shown == SidebarItem::Kind::Trash;
    // Moves before focusRequested goes out, since the view shown until then has no bar to take the
    // keys.
    if (moved)
        m_appState.setSidebarSelection(SidebarItem::inbox());
    Q_EMIT focusRequested();
    // After the keys' move, which a reader would otherwise say over it; emptied first, so that
    // the same words after another such request are said again.
    if (moved) {
        setSpokenConfirmation({});
        setSpokenConfirmation(tr("New task in the Inbox"));
    }
}

bool QuickAddBarController::takeFocusRequest()
{
    if (!m_appState.quickAddRequested())
        return false;
    m_appState.setQuickAddRequested(false);
    return true;
}

QString QuickAddBarController::placeholder() const
{
    // m_titleCut keeps its value until the next add, so m_justAdded is what limits this notice to
    // the flash.
    if (m_justAdded && m_titleCut)
        return tr("Added, its title shortened to what Quorvale keeps");
    return tr("Add task. Try \"Pay rent tomorrow 5pm #bills !high every month\"");
}

void QuickAddBarController::setText(const QString &text)
{
    if (m_text == text)
        return;
    // Emptying the line leaves the spoken notice standing; other new text clears it.
    m_text = text;
    // A new line starts with every token counting again.
    if (m_text.isEmpty())
        m_kept.clear();
    else
        setSpokenConfirmation({});
    // Goes out before the parse, so a listener still finds the old chips here and has to wait for
    // chipsChanged.
    Q_EMIT textChanged();
    reparse();
}

void QuickAddBarController::reparse()
{
    m_parsed = QuickAddTask::parse(m_text, m_kept, m_context);
    m_chips = chipsOf(m_parsed);
    // Sent even when the chips come out the same, because showChips also depends on the text and
    // has no other signal.
    Q_EMIT chipsChanged();
}

// The chips come in a fixed order, wherever the tokens stand in the line: date, time, recurrence,
// duration, priority, tags, list. Each id is a fixed word, except for tags, which add their name,
// and removeChip() finds the chip by it.
QList<QuickAddChip> QuickAddBarController::chipsOf(const ParsedQuickAdd &parsed) const
{
    const Calendar calendar = Calendar::current();
    const QColor accent = m_theme.accentColor();
    QList<QuickAddChip> chips;
    if (parsed.dueDate) {
        // The label is asked for without a time, as the time gets a chip of its own: "tomorrow
        // 5pm" gives two chips, and each can be removed alone.
        chips.append({ u"date"_s,
                       { Kind::Date, {} },
                       u"calendar"_s,
                       DateHelpers::taskDueLabel(*parsed.dueDate, false, calendar),
                       accent });
        if (parsed.hasDueTime)
            chips.append({ u"time"_s,
                           { Kind::Time, {} },
                           u"clock"_s,
                           DateHelpers::shortTime(calendar.timeOf(*parsed.dueDate), calendar.locale()),
                           accent });
    }
    if (parsed.recurrence)
        chips.append({ u"recurrence"_s,
                       { Kind::Recurrence, {} },
                       u"repeat"_s,
                       parsed.recurrence->summary(calendar),
                       ColorHex::color(u"AF52DE"_s) });
    if (parsed.durationMinutes)
        chips.append({ u"duration"_s,
                       { Kind::Duration, {} },
                       u"hourglass"_s,
                       TaskActions::durationLabel(int(*parsed.durationMinutes)),
                       ColorHex::color(u"00897B"_s) });
    if (parsed.priority > 0)
        chips.append({ u"priority"_s,
                       { Kind::Priority, {} },
                       u"flag.fill"_s,
                       PriorityChoices::nameOf(parsed.priority),
                       m_theme.priorityColor(parsed.priority) });
    // Fetched once for all the names. A name with no stored tag, or a failed fetch, gives the chip
    // the secondary text colour.
    const QList<Tag *> tags = m_context.fetch<Tag>().valueOr({});
    for (const QString &name : parsed.tagNames) {
        const auto tag = std::find_if(tags.cbegin(), tags.cend(), [&name](const Tag *t) {
            return t->name().compare(name, Qt::CaseInsensitive) == 0;
        });
        // The id and the token use the lower-case name while the label keeps the parsed one:
        // "Bills" gets the id "tag-bills".
        chips.append({ u"tag-"_s + name.toLower(),
                       { Kind::Tag, name.toLower() },
                       u"number"_s,
                       name,
                       tag != tags.cend() ? ColorHex::color((*tag)->colorHex()) : m_theme.secondaryTextColor() });
    }
    // A name that matches no list gets no chip; a match shows the list's stored name.
    if (const TaskList *list = parsed.listName ? QuickAddTask::listNamed(*parsed.listName, m_context) : nullptr)
        chips.append({ u"list"_s, { Kind::List, {} }, list->icon(), list->name(), ColorHex::color(list->colorHex()) });
    return chips;
}

QVariantList QuickAddBarController::chips() const
{
    return qmlValueList(m_chips);
}

void QuickAddBarController::removeChip(const QString &chipID)
{
    const auto chip =
        std::find_if(m_chips.cbegin(), m_chips.cend(), [&chipID](const QuickAddChip &c) { return c.id == chipID; });
    if (chip == m_chips.cend())
        return;
    // The text stays as it is; the next parse leaves this token out. The insert must come before
    // reparse(), which replaces m_chips and so ends the life of the iterator.
    m_kept.insert(chip->token);
    reparse();
}

void QuickAddBarController::clear()
{
    m_kept.clear();
    if (m_text.isEmpty())
        return;
    m_text.clear();
    Q_EMIT textChanged();
    reparse();
}

bool QuickAddBarController::handleEscape()
{
    if (m_text.isEmpty())
        return false;
    clear();
    return true;
}

// Tries the typed name first, then the list selected in the sidebar, then the Inbox. A name that
// matches nothing, or a selected list no longer found, falls through to the next step.
TaskList *QuickAddBarController::resolveList(const std::optional<QString> &name) const
{
    if (name && !name->isEmpty()) {
        if (TaskList *list = QuickAddTask::listNamed(*name, m_context))
            return list;
    }
    const SidebarItem selection = m_appState.sidebarSelection();
    if (selection.kind() == SidebarItem::Kind::List) {
        if (auto *list = m_context.find<TaskList>(selection.recordID().value_or(QUuid())))
            return list;
    }
    // Without an Inbox (a store the seed could not read) the task stays without a list, which
    // the Inbox view shows all the same.
    return QuickAddTask::inbox(m_context);
}

TaskItem *QuickAddBarController::submit()
{
    const QString title = QuickAddTask::titleOf(m_parsed, m_text);
    // Nothing has been changed yet, so a line without a title keeps its text and chips.
    if (title.isEmpty())
        return nullptr;
    QuickAddTask::Placement placement { resolveList(m_parsed.listName), m_parsed.dueDate, m_parsed.hasDueTime };
    // In the Today view an undated line is due today, from the start of the day and without a
    // time. A typed date wins.
    if (!placement.dueDate && m_appState.sidebarSelection().kind() == SidebarItem::Kind::Today) {
        placement.dueDate = Calendar::current().startOfDay(Clock::now());
        placement.hasDueTime = false;
    }
    TaskItem *task = QuickAddTask::create(title, m_parsed, placement, m_settings, m_context, m_index);
    // Has to be worked out before the text is cleared and parsed again, and before flashAdded()
    // makes the placeholder read it.
    m_titleCut = QuickAddTask::cutsTitle(m_parsed, m_text);
    m_kept.clear();
    m_text.clear();
    Q_EMIT textChanged();
    reparse();
    flashAdded();
    // Speaks the title the task holds, which may be shorter than the typed one.
    setSpokenConfirmation(tr("Added %1").arg(task->title()));
    return task;
}

void QuickAddBarController::setSpokenConfirmation(const QString &text)
{
    // The same words send no signal, which is why comeOnScreenForRequest() empties the notice
    // before setting it.
    if (text == m_spokenConfirmation)
        return;
    m_spokenConfirmation = text;
    Q_EMIT spokenConfirmationChanged();
}

void QuickAddBarController::flashAdded()
{
    m_justAdded = true;
    // Sent even if the flash is already on, as m_titleCut, and with it the placeholder, may differ
    // for this task. With the 600 ms interval, a task added 400 ms after the first is confirmed
    // for the remaining 200 ms.
    Q_EMIT justAddedChanged();
    // The first confirmation ends on time; a task added meanwhile does not push it back.
    if (!m_confirmationTimer->isActive())
        m_confirmationTimer->start();
}
