# The calendar integration: providers of outside calendars and the sync that imports them.
target_sources(quorvale_core PRIVATE
    services/calendar/applecalendarprovider.cpp services/calendar/applecalendarprovider.h
    services/calendar/calendarexternal.cpp services/calendar/calendarexternal.h
    services/calendar/calendarproviding.h
    services/calendar/calendarsyncservice.cpp services/calendar/calendarsyncservice.h
    services/calendar/calendartransfer.cpp services/calendar/calendartransfer.h
    services/calendar/democalendarevent.cpp services/calendar/democalendarevent.h
    services/calendar/democalendarproviders.cpp services/calendar/democalendarproviders.h
)
