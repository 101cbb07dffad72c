#include "c.h"
#include <core/c.h>
#include "platform/p2.h"
#include "app/a.h"
#include <QtQuick/QQuickItem>
#include <QQmlEngine>
