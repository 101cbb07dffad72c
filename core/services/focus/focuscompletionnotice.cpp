/*
 * Builds the notice shown when a session has run out, choosing title and body by the mode that
 * ended, and hands it to the notification center.
 */
#include "core/services/focus/focuscompletionnotice.h"

#include "platform/notifications/notificationcenter.h"
#include "platform/uuidtext.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

void NotificationService::postFocusCompletion(FocusEngine::Mode endedMode, bool withSound)
{
    // Short and long breaks share one wording, since anything but Focus counts as a break here.
    const bool afterFocus = endedMode == FocusEngine::Mode::Focus;
    NotificationCenter::current().add({
        u"focus-"_s + UuidText::format(QUuid::createUuid()),
        afterFocus ? QCoreApplication::translate("FocusCompletionNotice", "Focus complete")
                   : QCoreApplication::translate("FocusCompletionNotice", "Break over"),
        afterFocus ? QCoreApplication::translate("FocusCompletionNotice", "Your plant has grown. Time for a break.")
                   : QCoreApplication::translate("FocusCompletionNotice", "Ready for the next focus session?"),
        withSound,
        std::nullopt,
    });
}
