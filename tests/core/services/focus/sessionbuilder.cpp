/*
 * Assembles focus sessions for tests. The constructor fills in a completed 25-minute session,
 * chained setters overwrite parts of it, and build() or buildUnstored() hands it over. Both of
 * these move the session out of the builder, so one of them must be the last call.
 */
#include "tests/core/services/focus/sessionbuilder.h"

#include "platform/store/modelcontext.h"

using namespace Qt::StringLiterals;

SessionBuilder::SessionBuilder(ModelContext &context, const QDateTime &startedAt)
    : m_context(context)
    , m_session(std::make_unique<FocusSession>(startedAt, u"focus"_s))
{
    m_session->setDurationSeconds(1500);
    m_session->setCompleted(true);
    m_session->setEndedAt(startedAt.addSecs(1500));
}

SessionBuilder &SessionBuilder::lasting(int seconds)
{
    // The end time stays 25 minutes after the start, whatever the duration.
    m_session->setDurationSeconds(seconds);
    return *this;
}

SessionBuilder &SessionBuilder::withered()
{
    m_session->setCompleted(false);
    m_session->setWithered(true);
    return *this;
}

SessionBuilder &SessionBuilder::unfinished()
{
    m_session->setCompleted(false);
    return *this;
}

SessionBuilder &SessionBuilder::kind(const QString &kind)
{
    m_session->setKind(kind);
    return *this;
}

SessionBuilder &SessionBuilder::subject(const QString &name)
{
    m_session->setSubjectName(name);
    return *this;
}

SessionBuilder &SessionBuilder::project(const QString &name)
{
    m_session->setListName(name);
    return *this;
}

SessionBuilder &SessionBuilder::linkedTo(const QUuid &task, const QString &title)
{
    m_session->setTaskID(task);
    m_session->setTaskTitle(title);
    return *this;
}

SessionBuilder &SessionBuilder::points(int points)
{
    m_session->setPointsEarned(points);
    return *this;
}

FocusSession *SessionBuilder::build()
{
    // release() ends the builder's ownership, so its destructor does not delete the session the
    // context now holds.
    return m_context.insert(m_session.release());
}

std::unique_ptr<FocusSession> SessionBuilder::buildUnstored()
{
    return std::move(m_session);
}
