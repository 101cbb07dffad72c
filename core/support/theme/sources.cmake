# The appearance preferences, surface colours, brand marks and the symbol catalogue.
target_sources(quorvale_core PRIVATE
    support/theme/logopainter.cpp support/theme/logopainter.h
    support/theme/pickerpalette.h
    support/theme/spokennames.cpp support/theme/spokennames.h
    support/theme/surfacepalette.cpp support/theme/surfacepalette.h
    support/theme/thememanager.cpp support/theme/thememanager.h
    support/theme/themetokens.h
)
target_sources(quorvale_widgetdata PRIVATE
    support/theme/leaftickshape.cpp support/theme/leaftickshape.h
    support/theme/prioritypalette.h
    support/theme/statuspalette.h
    support/theme/symbolcatalog.cpp support/theme/symbolcatalog.h
    support/theme/themescale.h
)
