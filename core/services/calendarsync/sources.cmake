# The calendar integration: providers of outside calendars and the sync that imports them.
target_sources(quorvale_core PRIVATE
    services/calendarsync/applecalendarprovider.cpp services/calendarsync/applecalendarprovider.h
    services/calendarsync/calendarexternal.cpp services/calendarsync/calendarexternal.h
    services/calendarsync/calendarproviding.h
    services/calendarsync/calendarsyncservice.cpp services/calendarsync/calendarsyncservice.h
    services/calendarsync/calendartransfer.cpp services/calendarsync/calendartransfer.h
    services/calendarsync/democalendarevent.cpp services/calendarsync/democalendarevent.h
    services/calendarsync/democalendarproviders.cpp services/calendarsync/democalendarproviders.h
)
