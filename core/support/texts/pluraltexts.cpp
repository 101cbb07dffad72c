#include "core/support/texts/pluraltexts.h"

#include <QCoreApplication>
#include <QTranslator>

using namespace Qt::StringLiterals;

void PluralTexts::install(QCoreApplication &application)
{
    auto *translator = new QTranslator(&application);
    // The catalogue is built into the program, so a failure here is a broken build.
    if (!translator->load(u":/texts/plurals_en.qm"_s))
        qFatal("The plural texts are missing from the program's resources.");
    QCoreApplication::installTranslator(translator);
}
