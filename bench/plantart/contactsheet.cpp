// Writes one PNG with every plant species at every growth stage, for a person to look over.
// Usage: plantart_contactsheet <output.png> [--cell <pixels>] [--withered] [--species <id,id,...>]

#include "core/support/plantart/plantimagecache.h"
#include "core/support/plantart/plantspec.h"

#include <QCommandLineParser>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>

using namespace Qt::StringLiterals;

// Lays the pictures out as a grid, a row for each species and a column for each stage, with labels
// to the left and above.
int main(int argc, char *argv[])
{
    // Set before the application object, which picks its platform plugin when constructed.
    // Offscreen lets the tool run without a display; a value already set by the caller stays.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription(u"Draws every plant species at every growth stage into one PNG."_s);
    parser.addHelpOption();
    parser.addPositionalArgument(u"output"_s, u"The PNG file to write."_s);
    const QCommandLineOption cellOption(u"cell"_s, u"Side of one picture in pixels (default 160)."_s, u"pixels"_s,
                                        u"160"_s);
    const QCommandLineOption witheredOption(u"withered"_s, u"Draw the withered look."_s);
    const QCommandLineOption speciesOption(u"species"_s, u"Only these species ids, separated by commas."_s, u"ids"_s);
    parser.addOption(cellOption);
    parser.addOption(speciesOption);
    parser.addOption(witheredOption);
    // Ends the program itself on --help or an unknown option.
    parser.process(app);
    // showHelp does not return, so past this point there is exactly one output path.
    if (parser.positionalArguments().size() != 1)
        parser.showHelp(EXIT_FAILURE);

    // Text that is not a number converts to 0 and so gives 16, not the default 160.
    const int cell = std::max(16, parser.value(cellOption).toInt());
    const auto look = parser.isSet(witheredOption) ? PlantImageCache::Look::Withered : PlantImageCache::Look::Healthy;
    // Empty parts are dropped, so "fern,,oak" gives two rows, and a missing option gives an empty
    // list, which selects the known species.
    QStringList species = parser.value(speciesOption).split(u',', Qt::SkipEmptyParts);
    if (species.isEmpty()) {
        species = PlantSpec::knownIDs();
        // An extra row shows what render draws for this id; a list given with --species does not
        // get it.
        species.append(u"unknown-id"_s);
    }

    constexpr int stages = 7;
    const int labelWidth = 110;
    const int headerHeight = 24;
    // With 160-pixel cells and two species the sheet is 110 + 7 * 160 = 1230 wide and 24 + 2 * 160
    // = 344 high.
    QImage sheet(labelWidth + stages * cell, headerHeight + int(species.size()) * cell, QImage::Format_RGB32);
    sheet.fill(QColor(u"#F4F1E8"_s));
    QPainter painter(&sheet);
    painter.setFont(QFont(u"Sans"_s, 10));
    painter.setPen(QColor(u"#3A2E2E"_s));
    for (int stage = 0; stage < stages; ++stage)
        painter.drawText(QRect(labelWidth + stage * cell, 0, cell, headerHeight), Qt::AlignCenter,
                         u"stage %1"_s.arg(stage));
    for (qsizetype row = 0; row < species.size(); ++row) {
        const int top = headerHeight + int(row) * cell;
        painter.drawText(QRect(6, top, labelWidth - 6, cell), Qt::AlignVCenter | Qt::AlignLeft, species[row]);
        for (int stage = 0; stage < stages; ++stage) {
            const QRect frame(labelWidth + stage * cell, top, cell, cell);
            painter.drawImage(frame.topLeft(), PlantImageCache::render(species[row], stage, frame.size(), look));
            painter.setPen(QColor(0, 0, 0, 30));
            // A one-pixel outline reaches one pixel past the rectangle's width and height, so it
            // is shrunk by one to stay inside its own cell.
            painter.drawRect(frame.adjusted(0, 0, -1, -1));
            // The faint outline pen is swapped back, or the next row's label would be drawn with
            // it.
            painter.setPen(QColor(u"#3A2E2E"_s));
        }
    }
    // The painter lets go of the sheet before it is saved.
    painter.end();

    const QString output = parser.positionalArguments().constFirst();
    // No format is passed, so Qt picks it from the file name's suffix; a name without a known one
    // fails here.
    if (!sheet.save(output)) {
        std::fprintf(stderr, "Could not write %s\n", qPrintable(output));
        return EXIT_FAILURE;
    }
    std::printf("Wrote %s (%d x %d)\n", qPrintable(output), sheet.width(), sheet.height());
    return EXIT_SUCCESS;
}
