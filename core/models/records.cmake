# The record types beside tasks, lists, folders, tags and comments, and the values stored in them.
target_sources(quorvale_core PRIVATE
    models/activityevent.cpp models/activityevent.h
    models/calendaraccount.cpp models/calendaraccount.h
    models/changelogentry.cpp models/changelogentry.h
    models/externalcalendar.cpp models/externalcalendar.h
    models/externalevent.cpp models/externalevent.h
    models/filtercriteria.cpp models/filtercriteria.h
    models/focussession.cpp models/focussession.h
    models/forestprofile.cpp models/forestprofile.h
    models/habit.cpp models/habit.h
    models/partnerlink.cpp models/partnerlink.h
    models/pomodororecord.cpp models/pomodororecord.h
    models/savedfilter.cpp models/savedfilter.h
    models/sharedbusyblock.cpp models/sharedbusyblock.h
    models/syncconflict.cpp models/syncconflict.h
    models/tasktemplate.cpp models/tasktemplate.h
    models/templatepayload.cpp models/templatepayload.h
    models/useraccount.cpp models/useraccount.h
)
