# The quick-add parser and commitment capture.
target_sources(quorvale_core PRIVATE
    services/capture/capturepattern.cpp services/capture/capturepattern.h
    services/capture/parsedquickadd.h
    services/capture/quickaddline.h
    services/capture/quickaddparser.cpp services/capture/quickaddparser.h
)
