# The tray panel: its window beside the tray icon, its four tabs and the label of the icon.
target_sources(quorvale_app PRIVATE
    tray/trayagenda.cpp tray/trayagenda.h
    tray/traycalendarcontroller.cpp tray/traycalendarcontroller.h
    tray/trayfocuscontroller.cpp tray/trayfocuscontroller.h
    tray/trayhabitscontroller.cpp tray/trayhabitscontroller.h
    tray/traylabel.cpp tray/traylabel.h
    tray/traynavigation.cpp tray/traynavigation.h
    tray/traypanelcontroller.cpp tray/traypanelcontroller.h
    tray/traytaskscontroller.cpp tray/traytaskscontroller.h
    tray/traypanelplacement.cpp tray/traypanelplacement.h
    tray/traypanelwindow.cpp tray/traypanelwindow.h
)
