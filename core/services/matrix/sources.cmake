# The Eisenhower matrix: its quadrants, which tasks each holds and in which order, and its edits.
target_sources(quorvale_core PRIVATE
    services/matrix/eisenhowermatrix.cpp services/matrix/eisenhowermatrix.h
    services/matrix/matrixquadrant.cpp services/matrix/matrixquadrant.h
)
