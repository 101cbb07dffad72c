#include "core/c.h"
#include <app/a.h>
#include "a.h"
#include "b.hpp"
