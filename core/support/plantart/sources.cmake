# The procedural plant renderer.
target_sources(quorvale_core PRIVATE
    support/plantart/bonsaibamboo.cpp
    support/plantart/familydrawings.h
    support/plantart/ferndrawing.cpp
    support/plantart/groundtube.cpp
    support/plantart/herbdrawings.cpp
    support/plantart/mushroomdrawing.cpp
    support/plantart/palmbaobabseedlings.cpp
    support/plantart/pathpolygons.cpp support/plantart/pathpolygons.h
    support/plantart/plantartrenderer.cpp support/plantart/plantartrenderer.h
    support/plantart/plantcanvas.cpp support/plantart/plantcanvas.h
    support/plantart/plantgeometry.h
    support/plantart/plantimagecache.cpp support/plantart/plantimagecache.h
    support/plantart/plantspec.cpp support/plantart/plantspec.h
    support/plantart/qpaintercanvas.cpp support/plantart/qpaintercanvas.h
    support/plantart/renderprimitives.cpp
    support/plantart/rgb.cpp support/plantart/rgb.h
    support/plantart/shimmer.cpp
    support/plantart/stagescenery.cpp
    support/plantart/treeseedlings.cpp
    support/plantart/witheredlook.cpp support/plantart/witheredlook.h
)
