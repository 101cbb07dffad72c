# The records and the values stored inside them.
target_sources(quorvale_core PRIVATE
    models/recurrencerule.cpp models/recurrencerule.h
)
