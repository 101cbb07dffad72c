/*
 * Names app/a.h in three include forms, then QML and Qt Quick headers.
 */
#pragma once
#include "app/a.h"
#  include "app/a.h"
Q_MOC_INCLUDE("app/a.h")
#include <QQmlComponent>
#include <QtQml>
#include <QQuickWindow>
#include <QJSValue>
#include <qqmlengine.h>
#include <qquickitem.h>
