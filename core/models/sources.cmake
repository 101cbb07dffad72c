# The records, the values stored inside them, and the navigation values of the window.
target_sources(quorvale_core PRIVATE
    models/activityevent.cpp models/activityevent.h
    models/appsection.cpp models/appsection.h
    models/calendaraccount.cpp models/calendaraccount.h
    models/calendarmode.cpp models/calendarmode.h
    models/changelogentry.cpp models/changelogentry.h
    models/externalcalendar.cpp models/externalcalendar.h
    models/externalevent.cpp models/externalevent.h
    models/filtercriteria.cpp models/filtercriteria.h
    models/focussession.cpp models/focussession.h
    models/forestprofile.cpp models/forestprofile.h
    models/habit.cpp models/habit.h
    models/listgroup.cpp models/listgroup.h
    models/partnerlink.cpp models/partnerlink.h
    models/pomodororecord.cpp models/pomodororecord.h
    models/quorvaleschema.cpp models/quorvaleschema.h
    models/rawvaluehelper.h
    models/recurrencerule.cpp models/recurrencerule.h
    models/savedfilter.cpp models/savedfilter.h
    models/sharedbusyblock.cpp models/sharedbusyblock.h
    models/sidebaritem.cpp models/sidebaritem.h
    models/syncconflict.cpp models/syncconflict.h
    models/tag.cpp models/tag.h
    models/taskcomment.cpp models/taskcomment.h
    models/taskitem.cpp models/taskitem.h
    models/tasklist.cpp models/tasklist.h
    models/tasktemplate.cpp models/tasktemplate.h
    models/taskviewmodes.cpp models/taskviewmodes.h
    models/templatepayload.cpp models/templatepayload.h
    models/useraccount.cpp models/useraccount.h
    models/viewscope.cpp models/viewscope.h
)
