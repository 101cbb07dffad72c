/*
 * Searches the text for dated commitments whenever it changes, keeps the ids of the ticked ones in
 * m_chosen, and turns those into tasks on request. setText() leads to refreshProposals(), which
 * replaces both the proposals and the ticks; setChosen() and setTitle() then adjust them until the
 * next search. addSelected() reads the result and leaves the text and proposals in place, so
 * starting over takes a call to reset().
 */
#include "app/tasks/capturetextcontroller.h"

#include "app/qmlvaluelist.h"
#include "app/tasks/captureproposalrow.h"
#include "app/tasks/listchoices.h"
#include "core/models/taskitem.h"
#include "core/services/activity/activitylogger.h"
#include "core/services/capture/commitmentcapture.h"
#include "core/services/capture/quickaddtask.h"
#include "core/services/tasks/notificationservice.h"
#include "core/services/tasks/taskindex.h"
#include "core/support/datehelpers.h"
#include "platform/calendar.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/store/modelchanges.h"
#include "platform/store/modelcontext.h"
#include "platform/uuidtext.h"

using namespace Qt::StringLiterals;

namespace {
// A proposal is the same one again while its title and moment are.
QString keyOf(const CapturedCommitment &proposal)
{
    // The moment goes in as milliseconds since the epoch, so two proposals with the same title at
    // different times have different keys.
    return proposal.title + u'|' + QString::number(proposal.date.toMSecsSinceEpoch());
}
} // namespace

CaptureTextController::CaptureTextController(ModelContext &context, TaskIndex &index, const SettingsStore &settings,
                                             const DateDetector &detector, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_index(index)
    , m_settings(settings)
    , m_detector(detector)
{
    // A renamed list changes the target's name as well as the choices, so both signals go out.
    // m_target is a QPointer: it turns null if the list object is deleted, and targetName() then
    // says Inbox.
    connect(&context, &ModelContext::changesPublished, this, [this](const ModelChanges &changes) {
        if (changes.touches(TaskList::staticEntityType())) {
            Q_EMIT listsChanged();
            Q_EMIT targetChanged();
        }
    });
}

void CaptureTextController::reset()
{
    // The members are cleared before the first signal, so a handler that reads any of them finds
    // the finished empty state.
    m_text.clear();
    m_proposals.clear();
    m_chosen.clear();
    m_target = nullptr;
    Q_EMIT textChanged();
    Q_EMIT proposalsChanged();
    Q_EMIT targetChanged();
}

void CaptureTextController::setText(const QString &text)
{
    // Setting the same text again doesn't search, which keeps the present ticks and edited titles.
    if (m_text == text)
        return;
    m_text = text;
    Q_EMIT textChanged();
    refreshProposals();
}

void CaptureTextController::refreshProposals()
{
    // The keys of the unticked proposals are collected before the list is replaced, since the ids
    // aren't relied on to survive a new search. New finds start ticked: with three proposals and
    // one unticked, a search that finds the same three and a fourth ends with three ticked.
    QSet<QString> skipped;
    for (const CapturedCommitment &proposal : std::as_const(m_proposals)) {
        if (!m_chosen.contains(proposal.id))
            skipped.insert(keyOf(proposal));
    }
    m_proposals = CommitmentCapture::propose(m_text, m_detector, Clock::now(), Calendar::current());
    m_chosen.clear();
    for (const CapturedCommitment &proposal : std::as_const(m_proposals)) {
        if (!skipped.contains(keyOf(proposal)))
            m_chosen.insert(proposal.id);
    }
    Q_EMIT proposalsChanged();
}

qsizetype CaptureTextController::indexOf(const QString &proposalID) const
{
    // Text that isn't a valid id leaves id empty, so the loop never starts and the result is -1.
    const auto id = UuidText::parse(proposalID);
    for (qsizetype i = 0; id && i < m_proposals.size(); ++i) {
        if (m_proposals.at(i).id == *id)
            return i;
    }
    return -1;
}

void CaptureTextController::setChosen(const QString &proposalID, bool chosen)
{
    const qsizetype at = indexOf(proposalID);
    // An unknown id or a tick already in the wanted state changes nothing and emits nothing.
    if (at < 0 || isChosen(m_proposals.at(at).id) == chosen)
        return;
    if (chosen)
        m_chosen.insert(m_proposals.at(at).id);
    else
        m_chosen.remove(m_proposals.at(at).id);
    Q_EMIT proposalsChanged();
}

void CaptureTextController::setTitle(const QString &proposalID, const QString &title)
{
    const qsizetype at = indexOf(proposalID);
    if (at < 0 || m_proposals.at(at).title == title)
        return;
    // The id stays the same, so the proposal keeps its tick under the new title.
    m_proposals[at].title = title;
    Q_EMIT proposalsChanged();
}

void CaptureTextController::chooseList(TaskList *list)
{
    if (m_target == list)
        return;
    m_target = list;
    Q_EMIT targetChanged();
}

QVariantList CaptureTextController::proposals() const
{
    const Calendar calendar = Calendar::current();
    QList<CaptureProposalRow> rows;
    for (const CapturedCommitment &proposal : m_proposals) {
        const QString dateLabel = proposal.hasTime
            ? DateHelpers::mediumDateTime(proposal.date, calendar)
            : DateHelpers::mediumDate(calendar.dateOf(proposal.date), calendar.locale());
        const bool chosen = isChosen(proposal.id);
        rows.append({ .id = UuidText::format(proposal.id),
                      .title = proposal.title,
                      .dateLabel = dateLabel,
                      .chosen = chosen,
                      .checkLabel = chosen ? tr("Skip this one") : tr("Include this one") });
    }
    return qmlValueList(rows);
}

QString CaptureTextController::emptyMessage() const
{
    return m_text.trimmed().isEmpty() ? tr("Anything Quorvale finds will appear here.")
                                      : tr("No dated commitments found yet.");
}

QString CaptureTextController::addButtonTitle() const
{
    // The number appears from two on: one chosen gives "Add", three give "Add 3". None also gives
    // "Add", while canAdd() is false.
    return m_chosen.size() < 2 ? tr("Add") : tr("Add %1").arg(m_chosen.size());
}

QString CaptureTextController::targetName() const
{
    return m_target ? m_target->name() : tr("Inbox");
}

QVariantList CaptureTextController::lists() const
{
    return ListChoices::of(m_context);
}

int CaptureTextController::addSelected()
{
    // Each further task gets an order one lower, so no two share a value: starting from -4, three
    // tasks get -4, -5 and -6.
    double sortOrder = m_index.aboveAll();
    int added = 0;
    for (const CapturedCommitment &proposal : std::as_const(m_proposals)) {
        if (!isChosen(proposal.id))
            continue;
        auto *task = m_context.insert(
            new TaskItem(proposal.title, QString(), proposal.date, proposal.hasTime, 0, m_target.data(), sortOrder));
        sortOrder -= 1;
        QuickAddTask::applyDefaultReminder(*task, m_settings);
        ActivityLogger::logTask(*task, ActivityLogger::Action::created, QString(), m_context);
        NotificationService::reschedule(*task);
        ++added;
    }
    // One save covers the whole batch. The returned count is of tasks inserted in the context and
    // doesn't depend on how the save ends.
    if (const StoreStatus saved = m_context.save(); !saved.isOk())
        qCWarning(lcStore, "saving tasks added from text failed: %s", qUtf8Printable(saved.error()));
    return added;
}
