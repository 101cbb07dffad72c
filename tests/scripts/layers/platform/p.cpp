#include "platform/p2.h"
#include <QString>
#include "core/c.h"
#include <app/a.h>
