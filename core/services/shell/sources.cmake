# Preferences, the navigation state, links, and who the local user is.
target_sources(quorvale_core PRIVATE
    services/shell/appstate.cpp services/shell/appstate.h
    services/shell/deeplinkrouter.cpp services/shell/deeplinkrouter.h
    services/shell/localaccount.cpp services/shell/localaccount.h
    services/shell/settingsstore.cpp services/shell/settingsstore.h
    services/shell/syncmethodmigration.cpp services/shell/syncmethodmigration.h
)
