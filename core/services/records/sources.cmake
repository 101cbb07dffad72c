# Transfer records: the one list of each record's members and the copies to and from the store
# that sync and backups share.
target_sources(quorvale_core PRIVATE
    services/records/recordcopy.cpp services/records/recordcopy.h
    services/records/recorddto.cpp services/records/recorddto.h
    services/records/recordjsonreader.h
    services/records/recordfields.h
    services/records/syncjson.cpp services/records/syncjson.h
    services/records/synctimestamp.cpp services/records/synctimestamp.h
)
