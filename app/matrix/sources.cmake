# The Eisenhower matrix: the section, its quadrants and the small task editor.
target_sources(quorvale_app PRIVATE
    matrix/eisenhowercontroller.cpp matrix/eisenhowercontroller.h
    matrix/matrixcollaborators.h
    matrix/matrixquadrantcontroller.cpp matrix/matrixquadrantcontroller.h
    matrix/matrixtaskeditorcontroller.cpp matrix/matrixtaskeditorcontroller.h
)
