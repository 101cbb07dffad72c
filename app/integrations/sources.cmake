# The calendar integrations page and the views of imported events.
target_sources(quorvale_app PRIVATE
    integrations/externalcalendarrow.h
    integrations/externaleventchipcontroller.cpp integrations/externaleventchipcontroller.h
    integrations/externaleventpopovercontroller.cpp integrations/externaleventpopovercontroller.h
    integrations/integrationscontroller.cpp integrations/integrationscontroller.h
    integrations/providerlook.cpp integrations/providerlook.h
)
