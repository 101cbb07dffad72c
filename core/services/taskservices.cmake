# The task services every task view shares, and the neighbouring services they call: sync
# outbox, task reminders and the widget refresh.
target_sources(quorvale_core PRIVATE
    services/activitylogger.cpp services/activitylogger.h
    services/changesetrecorder.cpp services/changesetrecorder.h
    services/dayload.cpp services/dayload.h
    services/forestcatalog.cpp services/forestcatalog.h
    services/localaccount.cpp services/localaccount.h
    services/notificationservice.cpp services/notificationservice.h
    services/recordprefetch.h
    services/syncchangerecorder.cpp services/syncchangerecorder.h
    services/taskdaywindow.cpp services/taskdaywindow.h
    services/taskgroup.h
    services/taskqueries.cpp services/taskqueries.h
    services/taskqueriessorting.cpp
    services/taskservice.cpp services/taskservice.h
    services/widgetsnapshotbuilder.cpp services/widgetsnapshotbuilder.h
    services/sync/syncengine.cpp services/sync/syncengine.h
    services/sync/syncsession.h
    services/sync/syncstatus.h
)
