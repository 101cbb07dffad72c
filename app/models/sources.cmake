# The item models the views list records and the days of a month through.
target_sources(quorvale_app PRIVATE
    models/listrow.h
    models/livequerymodel.cpp models/livequerymodel.h
    models/monthgridmodel.cpp models/monthgridmodel.h
)
