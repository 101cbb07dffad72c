#pragma once

#include <QObject>

class ModelChanges;
class ModelContext;
class SyncEngine;

// Queues every local edit of a synchronised record for sync from the change sets the context
// publishes: an upsert for each record inserted or updated, a delete for each one deleted, so no
// edit path can forget its sync change. Activity entries go only when shared. The explicit
// calls of the services still run beside it; the outbox folds the two into one entry.
class ChangeSetRecorder : public QObject {
    Q_OBJECT
public:
    ChangeSetRecorder(ModelContext &context, SyncEngine &engine, QObject *parent = nullptr);

    // Changes made while it lives, such as those a pull applies, are not recorded. What changed
    // before it began is published, and recorded, first.
    class PullScope {
    public:
        explicit PullScope(ChangeSetRecorder &recorder);
        ~PullScope();
        PullScope(const PullScope &) = delete;
        PullScope &operator=(const PullScope &) = delete;

    private:
        ChangeSetRecorder &m_recorder;
    };

private:
    void record(const ModelChanges &changes);

    ModelContext &m_context;
    SyncEngine &m_engine;
    int m_pullDepth = 0;
};
