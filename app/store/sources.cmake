# Opening the store: the legacy copy and setting a damaged store aside.
target_sources(quorvale_app PRIVATE
    store/damagedstore.cpp store/damagedstore.h
    store/legacystoremigration.cpp store/legacystoremigration.h
    store/storefiles.cpp store/storefiles.h
    store/storeopening.cpp store/storeopening.h
)
