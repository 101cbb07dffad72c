#pragma once

#include <QObject>

class ModelChanges;
class ModelContext;
class SyncEngine;

// The one way a local edit of a synchronised record reaches the outbox: it follows the change sets
// the context publishes and queues an upsert for each record inserted or updated and a delete for
// each one deleted, so no edit path can forget its sync change and none records its own. Activity
// entries go only when shared, and each queues the record it logs. Comments follow their task's
// and list's sharing, which their payload carries, also when the task moves between lists.
class ChangeSetRecorder : public QObject {
    Q_OBJECT
public:
    ChangeSetRecorder(ModelContext &context, SyncEngine &engine, QObject *parent = nullptr);

    // Changes made while it lives, such as those a pull applies, are not recorded, but for the
    // user's own tasks and comments that they make readable to a partner. What changed before it began is
    // published, and recorded, first.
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
