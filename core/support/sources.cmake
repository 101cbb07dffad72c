# Colour, date and text helpers and theme support.
target_sources(quorvale_core PRIVATE
    support/blanks.cpp support/blanks.h
    support/graphemes.cpp support/graphemes.h
    support/searchneedle.cpp support/searchneedle.h
    support/sorteddistinct.h
    support/writablepropertycopy.h
)
# The widget program shows colours, dates and times as the application does.
target_sources(quorvale_widgetdata PRIVATE
    support/colorhex.cpp support/colorhex.h
    support/datehelpers.cpp support/datehelpers.h
)
include(${CMAKE_CURRENT_LIST_DIR}/theme/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/texts/sources.cmake)
