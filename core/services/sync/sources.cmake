# Sync: the change recorders, the engine and its passes, the back ends and what they exchange.
target_sources(quorvale_core PRIVATE
    services/sync/availabilityshadow.cpp services/sync/availabilityshadow.h
    services/sync/changesetrecorder.cpp services/sync/changesetrecorder.h
    services/sync/democloudaudience.cpp
    services/sync/democloudbackend.cpp services/sync/democloudbackend.h
    services/sync/democloudlaunch.h
    services/sync/democloudstore.cpp services/sync/democloudstore.h
    services/sync/demopartneractivity.cpp
    services/sync/inboxelection.cpp services/sync/inboxelection.h
    services/sync/partneraccounts.cpp services/sync/partneraccounts.h
    services/sync/partnerholdings.cpp services/sync/partnerholdings.h
    services/sync/partnerreconciliation.cpp services/sync/partnerreconciliation.h
    services/sync/partnerconnection.h
    services/sync/quorvalecloud.cpp services/sync/quorvalecloud.h
    services/sync/recordowner.cpp services/sync/recordowner.h
    services/sync/recordsnapshot.cpp services/sync/recordsnapshot.h
    services/sync/remoteapplier.cpp services/sync/remoteapplier.h
    services/sync/remoteapplierlinks.cpp
    services/sync/remoteappliermerge.cpp
    services/sync/remoteapplierrecords.cpp
    services/sync/remoteappliersharing.cpp
    services/sync/remotechange.cpp services/sync/remotechange.h
    services/sync/sessionrestore.h
    services/sync/signedinuser.cpp services/sync/signedinuser.h
    services/sync/syncbackend.cpp services/sync/syncbackend.h
    services/sync/syncbackenderror.cpp services/sync/syncbackenderror.h
    services/sync/syncchangerecorder.cpp services/sync/syncchangerecorder.h
    services/sync/syncengine.cpp services/sync/syncengine.h
    services/sync/syncengineaccount.cpp
    services/sync/syncenginepass.cpp
    services/sync/syncfetch.h
    services/sync/syncfieldclock.cpp services/sync/syncfieldclock.h
    services/sync/synckeychain.cpp services/sync/synckeychain.h
    services/sync/syncoutboxindex.cpp services/sync/syncoutboxindex.h
    services/sync/syncrecordhistory.cpp services/sync/syncrecordhistory.h
    services/sync/syncresult.h
    services/sync/syncrowbound.cpp services/sync/syncrowbound.h
    services/sync/syncsession.cpp services/sync/syncsession.h
    services/sync/syncstatus.h
    services/sync/syncvocabulary.h
    services/sync/unconfiguredbackend.cpp services/sync/unconfiguredbackend.h
)
