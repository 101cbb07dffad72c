# The calendar section: its container with its pieces (mode and zoom, navigation, filters, the day
# maps) over one reading of the records, and the week and day timeline, the task mini editor and
# quick create.
target_sources(quorvale_app PRIVATE
    calendar/calendarblockwindow.cpp calendar/calendarblockwindow.h
    calendar/calendarcontainercontroller.cpp calendar/calendarcontainercontroller.h
    calendar/calendarcontentcontroller.cpp calendar/calendarcontentcontroller.h
    calendar/calendardaycontroller.cpp calendar/calendardaycontroller.h
    calendar/calendardayitemsmodel.cpp calendar/calendardayitemsmodel.h
    calendar/calendarfiltercontroller.cpp calendar/calendarfiltercontroller.h
    calendar/calendarminieditorcontroller.cpp calendar/calendarminieditorcontroller.h
    calendar/calendarmodecontroller.cpp calendar/calendarmodecontroller.h
    calendar/calendarnavigationcontroller.cpp calendar/calendarnavigationcontroller.h
    calendar/calendarpinchanchoritem.cpp calendar/calendarpinchanchoritem.h
    calendar/calendarpinchanchors.cpp calendar/calendarpinchanchors.h
    calendar/calendarpinchzoom.cpp calendar/calendarpinchzoom.h
    calendar/calendarquickcreatecontroller.cpp calendar/calendarquickcreatecontroller.h
    calendar/calendarrecords.cpp calendar/calendarrecords.h
    calendar/calendarscrollpager.cpp calendar/calendarscrollpager.h
    calendar/calendarscrollpaging.cpp calendar/calendarscrollpaging.h
    calendar/calendartimelinecontroller.cpp calendar/calendartimelinecontroller.h
)
