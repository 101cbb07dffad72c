# The services: task queries and operations, the activity log, the sync outbox, preferences,
# navigation state, and the focus timer with its grove.
target_sources(quorvale_core PRIVATE
    services/activitylogger.cpp services/activitylogger.h
    services/ambientplayback.cpp services/ambientplayback.h
    services/appstate.cpp services/appstate.h
    services/changesetrecorder.cpp services/changesetrecorder.h
    services/completiontone.cpp services/completiontone.h
    services/dayload.cpp services/dayload.h
    services/deeplinkrouter.cpp services/deeplinkrouter.h
    services/defaultsreadhelper.cpp services/defaultsreadhelper.h
    services/focuscompletionnotice.cpp services/focuscompletionnotice.h
    services/focusengine.cpp services/focusengine.h
    services/forestcatalog.cpp services/forestcatalog.h
    services/forestrewards.cpp
    services/foreststatistics.cpp
    services/grovegrowth.cpp services/grovegrowth.h
    services/grovenoisegenerator.cpp services/grovenoisegenerator.h
    services/groverewarder.cpp services/groverewarder.h
    services/groveshop.cpp services/groveshop.h
    services/grovevalues.h
    services/inflightsession.cpp services/inflightsession.h
    services/localaccount.cpp services/localaccount.h
    services/localdays.cpp services/localdays.h
    services/notificationservice.cpp services/notificationservice.h
    services/recordprefetch.h
    services/settingsstore.cpp services/settingsstore.h
    services/sync/quorvalecloud.cpp services/sync/quorvalecloud.h
    services/sync/syncengine.cpp services/sync/syncengine.h
    services/sync/syncmethodmigration.cpp services/sync/syncmethodmigration.h
    services/sync/syncsession.h
    services/sync/syncstatus.h
    services/syncchangerecorder.cpp services/syncchangerecorder.h
    services/taskdaywindow.cpp services/taskdaywindow.h
    services/taskgroup.h
    services/taskqueries.cpp services/taskqueries.h
    services/taskqueriessorting.cpp
    services/taskservice.cpp services/taskservice.h
    services/widgetsnapshotbuilder.cpp services/widgetsnapshotbuilder.h
)
