#pragma once

class QCoreApplication;

// The English forms of the texts that count ("%n task(s)" as "1 task" and "2 tasks"). Qt takes a
// text's plural forms from a translation even in the language the texts are written in, so every
// program installs these at start; without them a count reads "1 task(s)".
namespace PluralTexts {
// Installs the forms for the application's lifetime; the translator is the application's child.
void install(QCoreApplication &application);
} // namespace PluralTexts
