# The procedural plant renderer.
target_sources(quorvale_core PRIVATE
    support/plantart/plantartrenderer.h
    support/plantart/plantcanvas.cpp support/plantart/plantcanvas.h
    support/plantart/plantgeometry.h
    support/plantart/plantspec.cpp support/plantart/plantspec.h
    support/plantart/qpaintercanvas.cpp support/plantart/qpaintercanvas.h
    support/plantart/renderprimitives.cpp
    support/plantart/rgb.cpp support/plantart/rgb.h
)
include(support/plantart/families.cmake)
