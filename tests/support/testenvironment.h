#pragma once

class QCoreApplication;
class QTemporaryDir;

// What every test program pins before and after it makes its application object: platform,
// locale, time zone, hash seed and a private home; plural texts, test paths, and any warning of
// QML failing the test that caused it. A program's main() makes the object of the kind it needs.
namespace TestEnvironment {
// Before the application object; the home lives as long as the given folder.
void pinBeforeApplication(const QTemporaryDir &home);
// Runs every test over the application object.
int runAllTests(QCoreApplication &app, int argc, char **argv);
} // namespace TestEnvironment
