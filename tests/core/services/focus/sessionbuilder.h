#pragma once

#include "core/models/focussession.h"

#include <QDateTime>
#include <QUuid>

class ModelContext;

// A focus session for the grove's rules: by default a completed 25-minute focus session.
class SessionBuilder {
public:
    SessionBuilder(ModelContext &context, const QDateTime &startedAt);

    SessionBuilder &lasting(int seconds);
    SessionBuilder &withered();
    SessionBuilder &unfinished();
    SessionBuilder &kind(const QString &kind);
    SessionBuilder &subject(const QString &name);
    SessionBuilder &project(const QString &name);
    SessionBuilder &linkedTo(const QUuid &task, const QString &title);
    SessionBuilder &points(int points);
    // Inserts the session into the context.
    FocusSession *build();
    // The session alone, owned by the caller, as the engine hands it over before storing it.
    [[nodiscard]] std::unique_ptr<FocusSession> buildUnstored();

private:
    ModelContext &m_context;
    std::unique_ptr<FocusSession> m_session;
};
