#pragma once

#include <QByteArray>
#include <QProcessEnvironment>

// When the QML engine compiles a function to machine code instead of interpreting it. Qt's
// default compiles a function on its third call, so a window's start compiles most of its
// bindings, each once, and every compiled function changes the protection of its memory pages,
// a system call each: more than interpreting the few calls a start makes. Compiling only the
// functions that keep running (a list's rows as the user scrolls) saves that at start.
namespace ScriptCompilation {

// The calls after which a function is compiled, as QV4_JIT_CALL_THRESHOLD takes it: the user's
// own where the environment sets one, else ours. A row's bindings run once per row built, so a
// first screen of rows stays below ours and a scrolled list goes past it soon.
[[nodiscard]] inline QByteArray callThreshold(const QProcessEnvironment &environment)
{
    const QString own = environment.value(QStringLiteral("QV4_JIT_CALL_THRESHOLD"));
    return own.isEmpty() ? QByteArrayLiteral("100") : own.toLatin1();
}

// Sets the threshold for the engines made from now on; call before the first QML engine exists.
inline void compileOnlyHotFunctions()
{
    qputenv("QV4_JIT_CALL_THRESHOLD", callThreshold(QProcessEnvironment::systemEnvironment()));
}

} // namespace ScriptCompilation
