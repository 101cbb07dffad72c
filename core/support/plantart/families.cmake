# The family drawings of the plant renderer.
target_sources(quorvale_core PRIVATE
    support/plantart/familydrawings.h
    support/plantart/pendingfamilies.cpp
    support/plantart/families/blooms.cpp support/plantart/families/blooms.h
    support/plantart/families/daisylavender.cpp support/plantart/families/daisylavender.h
    support/plantart/families/familypaint.h
    support/plantart/families/flowerplant.cpp support/plantart/families/flowerplant.h
)
