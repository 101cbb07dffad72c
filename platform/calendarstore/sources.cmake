# Calendars kept on this computer as iCalendar files (vdir folders and single .ics files).
target_sources(quorvale_platform PRIVATE
    calendarstore/calendarresult.h
    calendarstore/expansionbudget.h
    calendarstore/icalcomponentptr.h
    calendarstore/icalendarcontentline.cpp calendarstore/icalendarcontentline.h
    calendarstore/icalendarfile.cpp calendarstore/icalendarfile.h
    calendarstore/icalendartext.cpp calendarstore/icalendartext.h
    calendarstore/icalendarwriteback.cpp calendarstore/icalendarwriteback.h
    calendarstore/localcalendar.h
    calendarstore/localcalendarstore.cpp calendarstore/localcalendarstore.h
    calendarstore/occurrenceexpansion.cpp calendarstore/occurrenceexpansion.h
)
