/*
 * Ends the program through qFatal(), naming the service that was missing.
 */
#include "platform/serviceslot.h"

#include <QtGlobal>

void ServiceWiring::missing(const char *service)
{
    qFatal("%s was used before the application installed it", service);
}
