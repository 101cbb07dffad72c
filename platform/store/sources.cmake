# The object store: records, container and main context over SQLite.
target_sources(quorvale_platform PRIVATE
    store/changecollector.cpp store/changecollector.h
    store/changedproperties.cpp store/changedproperties.h
    store/entitytype.cpp store/entitytype.h
    store/fetchdescriptor.h
    store/fieldcodec.cpp store/fieldcodec.h
    store/heapbulkrelease.cpp store/heapbulkrelease.h
    store/heapreservation.cpp store/heapreservation.h
    store/linklist.cpp store/linklist.h
    store/livequery.cpp store/livequery.h
    store/modelchanges.cpp store/modelchanges.h
    store/modelcontainer.cpp store/modelcontainer.h
    store/modelcontext.cpp store/modelcontext.h
    store/persistentmodel.cpp store/persistentmodel.h
    store/qmlform.cpp store/qmlform.h
    store/recordedit.cpp store/recordedit.h
    store/recordsbyid.cpp store/recordsbyid.h
    store/saveorkeeppending.h
    store/schema.cpp store/schema.h
    store/sqlitedatabase.cpp store/sqlitedatabase.h
    store/storefile.cpp store/storefile.h
    store/storelock.cpp store/storelock.h
    store/storeloader.cpp store/storeloader.h
    store/storecopy.cpp store/storecopy.h
    store/storedlist.cpp store/storedlist.h
    store/storedvalue.cpp store/storedvalue.h
    store/storeresult.cpp store/storeresult.h
    store/storesql.cpp store/storesql.h
    store/storewriter.cpp store/storewriter.h
    store/tablescan.cpp store/tablescan.h
)
