# The Tasks sidebar's counts and operations, and the saved-filter editor's draft.
target_sources(quorvale_core PRIVATE
    services/sidebar/sidebarcounts.cpp services/sidebar/sidebarcounts.h
    services/sidebar/sidebarcountkeeper.cpp services/sidebar/sidebarcountkeeper.h
    services/sidebar/keptsharetable.cpp services/sidebar/keptsharetable.h services/sidebar/addressbuckets.h
    services/sidebar/sidebarslotcounts.cpp services/sidebar/sidebarslotcounts.h
    services/sidebar/savedfilterdraft.cpp services/sidebar/savedfilterdraft.h
    services/sidebar/sidebaroperations.cpp services/sidebar/sidebaroperations.h
)
