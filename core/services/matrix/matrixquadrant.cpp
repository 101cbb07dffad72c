/*
 * Ties each quadrant to a task priority and to the texts and symbol that present it. The enum's
 * numeric value does all the work: it is subtracted from 3 to get the priority and used as an
 * index into the tables. Reordering the enum therefore changes the priorities and requires every
 * table here to be reordered with it.
 */
#include "core/services/matrix/matrixquadrant.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

const QList<MatrixQuadrant> &MatrixQuadrants::all()
{
    static const QList<MatrixQuadrant> quadrants { MatrixQuadrant::UrgentImportant, MatrixQuadrant::NotUrgentImportant,
                                                   MatrixQuadrant::UrgentUnimportant,
                                                   MatrixQuadrant::NotUrgentUnimportant };
    return quadrants;
}

int MatrixQuadrants::priorityOf(MatrixQuadrant quadrant)
{
    // The first quadrant has value 0 and gives 3 - 0 = 3; the last has value 3 and gives 0.
    return 3 - int(quadrant);
}

std::optional<MatrixQuadrant> MatrixQuadrants::ofPriority(int priority)
{
    // The range check must precede the cast: priority 4 would become -1, which names no quadrant
    // and would index outside the tables.
    if (priority < 0 || priority > 3)
        return std::nullopt;
    return MatrixQuadrant(3 - priority);
}

QString MatrixQuadrants::numeral(MatrixQuadrant quadrant)
{
    static const QString numerals[] = { u"I"_s, u"II"_s, u"III"_s, u"IV"_s };
    return numerals[int(quadrant)];
}

QString MatrixQuadrants::title(MatrixQuadrant quadrant)
{
    // Only marks the texts for extraction. The lookup happens on each call, so the static table
    // does not fix the language, and both places must use the same context name.
    static const char *const titles[] = {
        QT_TRANSLATE_NOOP("MatrixQuadrant", "Urgent & Important"),
        QT_TRANSLATE_NOOP("MatrixQuadrant", "Not Urgent & Important"),
        QT_TRANSLATE_NOOP("MatrixQuadrant", "Urgent & Unimportant"),
        QT_TRANSLATE_NOOP("MatrixQuadrant", "Not Urgent & Unimportant"),
    };
    return QCoreApplication::translate("MatrixQuadrant", titles[int(quadrant)]);
}

QString MatrixQuadrants::emptySymbol(MatrixQuadrant quadrant)
{
    static const QString symbols[] = { u"flame"_s, u"target"_s, u"bolt"_s, u"tray"_s };
    return symbols[int(quadrant)];
}

QString MatrixQuadrants::menuLabel(MatrixQuadrant quadrant)
{
    // The two-argument arg() fills both places in one pass, so a percent sign in a translated
    // title is not taken for a placeholder.
    return QCoreApplication::translate("MatrixQuadrant", "%1 \u00B7 %2").arg(numeral(quadrant), title(quadrant));
}
