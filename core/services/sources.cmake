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
    services/recoveryreview.cpp services/recoveryreview.h
    services/settingsstore.cpp services/settingsstore.h
    services/sync/availabilityshadow.cpp services/sync/availabilityshadow.h
    services/sync/democloudbackend.cpp services/sync/democloudbackend.h
    services/sync/democloudlaunch.h
    services/sync/democloudstore.cpp services/sync/democloudstore.h
    services/sync/demopartneractivity.cpp
    services/sync/partneraccounts.cpp services/sync/partneraccounts.h
    services/sync/partnerconnection.h
    services/sync/quorvalecloud.cpp services/sync/quorvalecloud.h
    services/sync/recordsnapshot.cpp services/sync/recordsnapshot.h
    services/sync/remoteapplier.cpp services/sync/remoteapplier.h
    services/sync/remoteapplierlinks.cpp
    services/sync/remoteapplierrecords.cpp
    services/sync/remotechange.cpp services/sync/remotechange.h
    services/sync/syncbackend.cpp services/sync/syncbackend.h
    services/sync/syncbackenderror.cpp services/sync/syncbackenderror.h
    services/sync/syncbackendfactory.cpp services/sync/syncbackendfactory.h
    services/sync/syncdto.cpp services/sync/syncdto.h
    services/sync/syncdtobuilder.cpp services/sync/syncdtobuilder.h
    services/sync/syncfetch.h
    services/sync/syncjson.cpp services/sync/syncjson.h
    services/sync/syncengine.cpp services/sync/syncengine.h
    services/sync/syncengineaccount.cpp
    services/sync/syncenginepass.cpp
    services/sync/synckeychain.cpp services/sync/synckeychain.h
    services/sync/syncmethodmigration.cpp services/sync/syncmethodmigration.h
    services/sync/syncoutboxindex.cpp services/sync/syncoutboxindex.h
    services/sync/syncrecordhistory.cpp services/sync/syncrecordhistory.h
    services/sync/syncresult.h
    services/sync/syncsession.cpp services/sync/syncsession.h
    services/sync/syncstatus.h
    services/sync/synctimestamp.cpp services/sync/synctimestamp.h
    services/sync/syncvocabulary.h
    services/sync/unconfiguredbackend.cpp services/sync/unconfiguredbackend.h
    services/syncchangerecorder.cpp services/syncchangerecorder.h
    services/tagresolver.cpp services/tagresolver.h
    services/taskactions.cpp services/taskactions.h
    services/taskboarddrop.cpp services/taskboarddrop.h
    services/taskdaywindow.cpp services/taskdaywindow.h
    services/taskdependencyhelper.cpp services/taskdependencyhelper.h
    services/taskgroup.h
    services/taskgrouping.cpp services/taskgrouping.h
    services/tasklistsection.cpp services/tasklistsection.h
    services/taskqueries.cpp services/taskqueries.h
    services/taskqueriessorting.cpp
    services/taskreorder.cpp services/taskreorder.h
    services/taskservice.cpp services/taskservice.h
    services/tasksortorder.cpp services/tasksortorder.h
    services/tasktemplatebuilder.cpp services/tasktemplatebuilder.h
    services/tasktemplates.cpp services/tasktemplates.h
    services/widgetsnapshotbuilder.cpp services/widgetsnapshotbuilder.h
)
