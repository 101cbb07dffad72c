#include "app/a.h"
#include <core/c.h>
#include <QQuickItem>
#include "moc_a.cpp"
#include "a.moc"
#include PLATFORM_HEADER
#include "a.h"
