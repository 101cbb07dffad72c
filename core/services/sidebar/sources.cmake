# The Tasks sidebar's counts and operations.
target_sources(quorvale_core PRIVATE
    services/sidebar/sidebarcounts.cpp services/sidebar/sidebarcounts.h
    services/sidebar/sidebaroperations.cpp services/sidebar/sidebaroperations.h
)
