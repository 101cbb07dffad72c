# The calendar integrations page.
target_sources(quorvale_app PRIVATE
    integrations/externaleventpopovercontroller.cpp integrations/externaleventpopovercontroller.h
    integrations/integrationscontroller.cpp integrations/integrationscontroller.h
)
