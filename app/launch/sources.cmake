# The launch sequence that hands the open store to every service.
target_sources(quorvale_app PRIVATE
    launch/firstframewait.cpp launch/firstframewait.h
    launch/launchmessage.cpp launch/launchmessage.h
    launch/launchoptions.cpp launch/launchoptions.h
    launch/launchsequence.cpp launch/launchsequence.h
    launch/launchsteps.cpp launch/launchsteps.h
)
