# The theme's reach into the views: the application palette, the desktop's appearance, the symbol font, the logo.
target_sources(quorvale_app PRIVATE
    theme/applicationpalette.cpp theme/applicationpalette.h
    theme/applicationstyle.cpp theme/applicationstyle.h
    theme/desktopappearance.cpp theme/desktopappearance.h
    theme/logoicon.cpp theme/logoicon.h
    theme/logoitem.cpp theme/logoitem.h
    theme/symbolfont.cpp theme/symbolfont.h
)
