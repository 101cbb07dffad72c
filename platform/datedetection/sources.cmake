# The rule-based date detector used by commitment capture.
target_sources(quorvale_platform PRIVATE
    datedetection/datedetector.cpp datedetection/datedetector.h
    datedetection/datematch.h
    datedetection/datetoken.cpp datedetection/datetoken.h
    datedetection/englishdatedetector.cpp datedetection/englishdatedetector.h
    datedetection/englishdatereader.cpp datedetection/englishdatereader.h
    datedetection/englishdateword.cpp datedetection/englishdateword.h
    datedetection/steadyoffset.cpp datedetection/steadyoffset.h
    datedetection/wallclocktime.cpp datedetection/wallclocktime.h
)
