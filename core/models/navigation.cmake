# The navigation values of the window and the per-view task modes.
target_sources(quorvale_core PRIVATE
    models/appsection.cpp models/appsection.h
    models/calendarmode.cpp models/calendarmode.h
    models/rawvaluehelper.h
    models/sidebaritem.cpp models/sidebaritem.h
    models/taskviewmodes.cpp models/taskviewmodes.h
    models/viewscope.cpp models/viewscope.h
)
