# The quick-add parser, the task a typed line becomes, and commitment capture.
target_sources(quorvale_core PRIVATE
    services/capture/capturedcommitment.cpp services/capture/capturedcommitment.h
    services/capture/capturepattern.cpp services/capture/capturepattern.h
    services/capture/commitmentcapture.cpp services/capture/commitmentcapture.h
    services/capture/parsedquickadd.h
    services/capture/quickaddcueindex.cpp services/capture/quickaddcueindex.h
    services/capture/quickadddays.cpp services/capture/quickadddays.h
    services/capture/quickaddline.h
    services/capture/quickaddparser.cpp services/capture/quickaddparser.h
    services/capture/quickaddtask.cpp services/capture/quickaddtask.h
    services/capture/quickaddtoken.h
    services/capture/quickaddpatterns.cpp services/capture/quickaddpatterns.h
    services/capture/quickaddwords.cpp services/capture/quickaddwords.h
)
