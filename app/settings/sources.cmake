# The settings sheet: its rail of tabs and the controllers behind the tabs.
target_sources(quorvale_app PRIVATE
    settings/backupdetailline.h
    settings/desktopnotificationsettings.cpp settings/desktopnotificationsettings.h
    settings/percenttext.cpp settings/percenttext.h
    settings/settingsaboutcontroller.cpp settings/settingsaboutcontroller.h
    settings/settingsappearancecontroller.cpp settings/settingsappearancecontroller.h
    settings/settingsdatacontroller.cpp settings/settingsdatacontroller.h
    settings/settingsfocuscontroller.cpp settings/settingsfocuscontroller.h
    settings/settingsgeneralcontroller.cpp settings/settingsgeneralcontroller.h
    settings/settingsnotificationscontroller.cpp settings/settingsnotificationscontroller.h
    settings/settingssheet.cpp settings/settingssheet.h
    settings/settingsstepperstate.h
    settings/settingstab.cpp settings/settingstab.h
)
