#include "platform/p2.h"
#include <QString>
#include "core/c.h"
#include <app/a.h>
#include "../core/dup.h"
#include "core/dup.h"
#include "../platform/p2.h"
#include "./p2.h"
