# The item models the views list records through.
target_sources(quorvale_app PRIVATE
    models/listrow.h
    models/livequerymodel.cpp models/livequerymodel.h
)
