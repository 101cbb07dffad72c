# Moving the user's data in and out: the backup document, exports, the merge import, backups
# and erasing everything.
target_sources(quorvale_core PRIVATE
    services/backup/deleteeverything.cpp services/backup/deleteeverything.h
    services/backup/resetprogress.cpp services/backup/resetprogress.h
    services/backup/settingsbackupdocument.cpp services/backup/settingsbackupdocument.h
    services/backup/settingsdataexport.cpp
    services/backup/settingsdataimport.cpp
    services/backup/settingsdataio.h
)
