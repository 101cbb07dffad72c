# The preferences store, the navigation state and the sync settings they share.
target_sources(quorvale_core PRIVATE
    services/appstate.cpp services/appstate.h
    services/deeplinkrouter.cpp services/deeplinkrouter.h
    services/defaultsreadhelper.cpp services/defaultsreadhelper.h
    services/settingsstore.cpp services/settingsstore.h
    services/sync/quorvalecloud.cpp services/sync/quorvalecloud.h
    services/sync/syncmethodmigration.cpp services/sync/syncmethodmigration.h
)
