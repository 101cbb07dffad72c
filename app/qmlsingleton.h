#pragma once

#include <QJSEngine>

// A QML singleton's create() hands out the instance the application built, which C++ keeps
// owning.
namespace QmlSingleton {
template<typename T> T *published(T *instance)
{
    Q_ASSERT_X(instance, "QmlSingleton", "service used by QML before the application published it");
    QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
    return instance;
}
} // namespace QmlSingleton
