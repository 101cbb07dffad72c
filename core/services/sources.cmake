# The services: task queries and operations, the activity log, the sync outbox, preferences and
# navigation state.
target_sources(quorvale_core PRIVATE
    services/activitylogger.cpp services/activitylogger.h
    services/appstate.cpp services/appstate.h
    services/changesetrecorder.cpp services/changesetrecorder.h
    services/dayload.cpp services/dayload.h
    services/deeplinkrouter.cpp services/deeplinkrouter.h
    services/defaultsreadhelper.cpp services/defaultsreadhelper.h
    services/forestcatalog.cpp services/forestcatalog.h
    services/localaccount.cpp services/localaccount.h
    services/notificationservice.cpp services/notificationservice.h
    services/recordprefetch.h
    services/settingsstore.cpp services/settingsstore.h
    services/sync/quorvalecloud.cpp services/sync/quorvalecloud.h
    services/sync/syncengine.cpp services/sync/syncengine.h
    services/sync/syncmethodmigration.cpp services/sync/syncmethodmigration.h
    services/sync/syncsession.h
    services/sync/syncstatus.h
    services/syncchangerecorder.cpp services/syncchangerecorder.h
    services/taskactions.cpp services/taskactions.h
    services/taskdaywindow.cpp services/taskdaywindow.h
    services/taskdependencyhelper.cpp services/taskdependencyhelper.h
    services/taskgroup.h
    services/taskqueries.cpp services/taskqueries.h
    services/taskqueriessorting.cpp
    services/taskservice.cpp services/taskservice.h
    services/widgetsnapshotbuilder.cpp services/widgetsnapshotbuilder.h
)
