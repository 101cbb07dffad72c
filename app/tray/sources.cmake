# The tray panel: its window beside the tray icon, its four tabs and the label of the icon.
target_sources(quorvale_app PRIVATE
    tray/menubaragenda.cpp tray/menubaragenda.h
    tray/menubarcalendarcontroller.cpp tray/menubarcalendarcontroller.h
    tray/menubarfocuscontroller.cpp tray/menubarfocuscontroller.h
    tray/menubarhabitscontroller.cpp tray/menubarhabitscontroller.h
    tray/menubarlabel.cpp tray/menubarlabel.h
    tray/menubarnavigation.cpp tray/menubarnavigation.h
    tray/menubarpanelcontroller.cpp tray/menubarpanelcontroller.h
    tray/menubartaskscontroller.cpp tray/menubartaskscontroller.h
    tray/traypanelplacement.cpp tray/traypanelplacement.h
    tray/traypanelwindow.cpp tray/traypanelwindow.h
)
