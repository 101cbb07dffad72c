# The focus timer and its grove: the engine, the kept session, the sounds, the plants, rewards and shop.
target_sources(quorvale_core PRIVATE
    services/focus/ambientplayback.cpp services/focus/ambientplayback.h
    services/focus/completiontone.cpp services/focus/completiontone.h
    services/focus/focuscompletionnotice.cpp services/focus/focuscompletionnotice.h
    services/focus/focusengine.cpp services/focus/focusengine.h
    services/focus/forestcatalog.cpp services/focus/forestcatalog.h
    services/focus/forestrewards.cpp
    services/focus/foreststatistics.cpp
    services/focus/grovegrowth.cpp services/focus/grovegrowth.h
    services/focus/grovenoisegenerator.cpp services/focus/grovenoisegenerator.h
    services/focus/groverewarder.cpp services/focus/groverewarder.h
    services/focus/groveshop.cpp services/focus/groveshop.h
    services/focus/grovevalues.h
    services/focus/inflightsession.cpp services/focus/inflightsession.h
    services/focus/localdays.cpp services/focus/localdays.h
)
