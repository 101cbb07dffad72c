# The search overlay: its controller, the rows it lists and what each row shows.
target_sources(quorvale_app PRIVATE
    search/searchoverlaycontroller.cpp search/searchoverlaycontroller.h
    search/searchresultsmodel.cpp search/searchresultsmodel.h
    search/searchrowtexts.cpp search/searchrowtexts.h
)
