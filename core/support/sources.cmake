# Colour and date helpers and theme support.
target_sources(quorvale_core PRIVATE
    support/blanks.cpp support/blanks.h
    support/datehelpers.cpp support/datehelpers.h
    support/writablepropertycopy.h
)
target_sources(quorvale_widgetdata PRIVATE support/colorhex.cpp support/colorhex.h)
include(${CMAKE_CURRENT_LIST_DIR}/theme/sources.cmake)
