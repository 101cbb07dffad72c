# The calendar's month grid and its scroller, the year view, the agenda and the calendar's page
# of the settings window.
target_sources(quorvale_app PRIVATE
    calendar/agendahorizon.cpp calendar/agendahorizon.h
    calendar/calendaragendacontroller.cpp calendar/calendaragendacontroller.h
    calendar/calendarmonthcellcontroller.cpp calendar/calendarmonthcellcontroller.h
    calendar/calendarmonthrowsmodel.cpp calendar/calendarmonthrowsmodel.h
    calendar/calendarmonthscroller.cpp calendar/calendarmonthscroller.h
    calendar/calendarmonthviewcontroller.cpp calendar/calendarmonthviewcontroller.h
    calendar/calendarsettingscontroller.cpp calendar/calendarsettingscontroller.h
    calendar/calendartasklook.cpp calendar/calendartasklook.h
    calendar/calendaryears.cpp calendar/calendaryears.h
    calendar/calendaryearviewcontroller.cpp calendar/calendaryearviewcontroller.h
    calendar/monthgridgeometry.cpp calendar/monthgridgeometry.h
    calendar/monthgridnavigation.cpp calendar/monthgridnavigation.h
    calendar/smallmonthweeksitem.cpp calendar/smallmonthweeksitem.h
)
