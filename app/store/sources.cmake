# Opening the store (the legacy copy, setting a damaged store aside), what shows when it fails
# to open, and failed saves.
target_sources(quorvale_app PRIVATE
    store/damagedstore.cpp store/damagedstore.h
    store/legacystoremigration.cpp store/legacystoremigration.h
    store/savefailurecontroller.cpp store/savefailurecontroller.h
    store/storefailure.h
    store/storefailurecontroller.cpp store/storefailurecontroller.h
    store/storefailurewindow.cpp store/storefailurewindow.h
    store/storefiles.cpp store/storefiles.h
    store/storeopening.cpp store/storeopening.h
)
