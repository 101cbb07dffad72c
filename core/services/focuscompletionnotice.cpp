/*
 * Posts a notification when a focus session or break ends, under a fresh random id each time so
 * that one never reuses another's identifier.
 */
#include "focuscompletionnotice.h"

#include "notificationcenter.h"
#include "uuidtext.h"

using namespace Qt::StringLiterals;

void NotificationService::postFocusCompletion(FocusEngine::Mode endedMode, bool withSound)
{
    // Every mode except Focus gets the break text.
    const bool afterFocus = endedMode == FocusEngine::Mode::Focus;
    NotificationCenter::current().add({
        u"focus-"_s + UuidText::format(QUuid::createUuid()),
        afterFocus ? u"Focus complete"_s : u"Break over"_s,
        afterFocus ? u"Your plant has grown. Time for a break."_s : u"Ready for the next focus session?"_s,
        withSound,
        std::nullopt,
    });
}
