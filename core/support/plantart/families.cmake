# The family drawings of the plant renderer.
target_sources(quorvale_core PRIVATE
    support/plantart/familydrawings.h
    support/plantart/pendingfamilies.cpp
)
