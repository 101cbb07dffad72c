# The network sync back ends: the REST service and the hosted database, and what they share.
target_sources(quorvale_core PRIVATE
    services/sync/network/azurebackend.cpp services/sync/network/azurebackend.h
    services/sync/network/changerow.cpp services/sync/network/changerow.h
    services/sync/network/devconsole.cpp services/sync/network/devconsole.h
    services/sync/network/hostedwire.cpp services/sync/network/hostedwire.h
    services/sync/network/httpexchange.cpp services/sync/network/httpexchange.h
    services/sync/network/jsonreplies.cpp services/sync/network/jsonreplies.h
    services/sync/network/pullpaging.cpp services/sync/network/pullpaging.h
    services/sync/network/realtimefeed.cpp services/sync/network/realtimefeed.h
    services/sync/network/remoteflags.cpp services/sync/network/remoteflags.h
    services/sync/network/restwire.cpp services/sync/network/restwire.h
    services/sync/network/serveraddress.cpp services/sync/network/serveraddress.h
    services/sync/network/serviceclient.cpp services/sync/network/serviceclient.h
    services/sync/network/sessionreply.h
    services/sync/network/supabasebackend.cpp services/sync/network/supabasebackend.h
    services/sync/network/syncbackendfactory.cpp services/sync/network/syncbackendfactory.h
    services/sync/network/tokenrenewal.cpp services/sync/network/tokenrenewal.h
)
