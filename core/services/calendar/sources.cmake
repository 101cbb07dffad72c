# The calendar: providers of outside calendars and the sync that imports them, and the day maps,
# scheduling rules and lane layout the calendar views share.
target_sources(quorvale_core PRIVATE
    services/calendar/applecalendarprovider.cpp services/calendar/applecalendarprovider.h
    services/calendar/calendardaymaps.cpp services/calendar/calendardaymaps.h
    services/calendar/calendarexternal.cpp services/calendar/calendarexternal.h
    services/calendar/calendarproviding.h
    services/calendar/calendarquickcreate.cpp services/calendar/calendarquickcreate.h
    services/calendar/calendarscheduler.cpp services/calendar/calendarscheduler.h
    services/calendar/calendarsyncservice.cpp services/calendar/calendarsyncservice.h
    services/calendar/calendartransfer.cpp services/calendar/calendartransfer.h
    services/calendar/democalendarevent.cpp services/calendar/democalendarevent.h
    services/calendar/democalendarproviders.cpp services/calendar/democalendarproviders.h
    services/calendar/timelineitem.cpp services/calendar/timelineitem.h
)
