/*
 * Describes a focus session to the store and builds one for loading or at its start. A new session
 * knows only its start and kind; its end, length, task, list and result are set later through the
 * setters. It has no relations.
 */
#include "core/models/focussession.h"

#include "platform/clock.h"

using namespace Qt::StringLiterals;

EntityType &FocusSession::staticEntityType()
{
    // Built once and then shared. The empty last list means no links to other records: taskID and
    // listID are ordinary values, so no delete rule touches them.
    static EntityType type =
        EntityType::make<FocusSession>(u"FocusSession"_s,
                                       {
                                           FieldDescriptor::of<&FocusSession::m_startedAt>(u"startedAt"_s),
                                           FieldDescriptor::of<&FocusSession::m_endedAt>(u"endedAt"_s),
                                           FieldDescriptor::of<&FocusSession::m_durationSeconds>(u"durationSeconds"_s),
                                           FieldDescriptor::of<&FocusSession::m_kind>(u"kind"_s),
                                           FieldDescriptor::of<&FocusSession::m_taskID>(u"taskID"_s),
                                           FieldDescriptor::of<&FocusSession::m_taskTitle>(u"taskTitle"_s),
                                           FieldDescriptor::of<&FocusSession::m_subjectName>(u"subjectName"_s),
                                           FieldDescriptor::of<&FocusSession::m_listID>(u"listID"_s),
                                           FieldDescriptor::of<&FocusSession::m_listName>(u"listName"_s),
                                           FieldDescriptor::of<&FocusSession::m_plantID>(u"plantID"_s),
                                           FieldDescriptor::of<&FocusSession::m_completed>(u"completed"_s),
                                           FieldDescriptor::of<&FocusSession::m_withered>(u"withered"_s),
                                           FieldDescriptor::of<&FocusSession::m_pointsEarned>(u"pointsEarned"_s),
                                       },
                                       {});
    return type;
}

// kind is empty here until loaded, since only the constructors for new sessions give it a text.
FocusSession::FocusSession(const LoadingTag &tag)
    : PersistentModel(staticEntityType(), tag)
{
}

// Starts a "focus" session at the current time.
FocusSession::FocusSession()
    : FocusSession(Clock::now(), u"focus"_s)
{
}

// The session starts as neither completed nor withered, with no end, 0 seconds, 0 points and the
// plant "sprout". kind is kept as given, with no check against the timer's modes.
FocusSession::FocusSession(const QDateTime &startedAt, const QString &kind)
    : PersistentModel(staticEntityType())
    , m_startedAt(startedAt)
    , m_kind(kind)
{
}
