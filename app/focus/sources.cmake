# The focus timer's application side: its sounds, its launch steps, and the controllers of the
# Focus section and the mini timer.
target_sources(quorvale_app PRIVATE
    focus/ambientoutput.cpp focus/ambientoutput.h
    focus/completionsoundplayer.cpp focus/completionsoundplayer.h
    focus/focuslaunchsteps.cpp focus/focuslaunchsteps.h
    focus/forestambientplayer.cpp focus/forestambientplayer.h
    focus/groveachievementscontroller.cpp focus/groveachievementscontroller.h
    focus/groveachievementtile.h
    focus/grovechartmarks.h
    focus/grovecustomizecontroller.cpp focus/grovecustomizecontroller.h
    focus/grovegardencontroller.cpp focus/grovegardencontroller.h
    focus/grovegoalcontroller.cpp focus/grovegoalcontroller.h
    focus/grovelinkscontroller.cpp focus/grovelinkscontroller.h
    focus/groveminitimer.cpp focus/groveminitimer.h
    focus/groveminitimercontroller.cpp focus/groveminitimercontroller.h
    focus/grovesessionendcontroller.cpp focus/grovesessionendcontroller.h
    focus/groveshopcards.h
    focus/groveshopcontroller.cpp focus/groveshopcontroller.h
    focus/grovestatscontroller.cpp focus/grovestatscontroller.h
    focus/grovestatslice.h
    focus/grovestattile.h
    focus/grovestorewatch.cpp focus/grovestorewatch.h
    focus/grovetimercontroller.cpp focus/grovetimercontroller.h
    focus/groveweekcolumn.h
    focus/noisestream.cpp focus/noisestream.h
    focus/pomodorocontroller.cpp focus/pomodorocontroller.h
    focus/soundoutput.h
    focus/soundplugin.cpp focus/soundplugin.h
)
