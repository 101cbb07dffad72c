/*
 * Paints the palm and the baobab for growth steps 1 to 4. Small functions and a table turn the
 * step into frond, coconut and branch positions and trunk proportions, and the two drawing
 * functions paint these from back to front. Later steps mostly add to the lists of earlier ones,
 * so a tree keeps its shape while it fills out. Positions are absolute canvas coordinates with y
 * pointing down.
 */
#include "core/support/plantart/families/familypaint.h"
#include "core/support/plantart/familydrawings.h"
#include "core/support/plantart/plantartrenderer.h"
#include "core/support/plantart/plantgeometry.h"

#include <cmath>
#include <vector>

// The grown forms of the palm and the baobab; their seedlings and the parts both share are drawn
// in palmbaobabseedlings.cpp.
namespace PlantArtRenderer {
namespace {
// Lies just above the point (57, 42) given to palmTrunk, so the two should be moved together.
constexpr QPointF palmCrownPoint(58, 40);

// Gives 4, 7, 8 or 9 fronds for steps 1 to 4. The order matters twice: drawPalm paints in list
// order and takes the colour from the index, so new fronds go at the end to leave the earlier
// colours alone.
std::vector<PalmFrond> palmFronds(int grown)
{
    if (grown == 1)
        return { { { 30, 33 }, { 45, 30 } },
                 { { 54, 22 }, { 56, 30 } },
                 { { 82, 35 }, { 68, 30 } },
                 { { 72, 52 }, { 64, 42 } } };
    std::vector<PalmFrond> fronds { { { 20, 47 }, { 40, 30 } }, { { 30, 26 }, { 46, 25 } }, { { 54, 18 }, { 56, 27 } },
                                    { { 84, 27 }, { 70, 23 } }, { { 90, 47 }, { 74, 30 } }, { { 78, 57 }, { 68, 45 } },
                                    { { 34, 57 }, { 47, 45 } } };
    if (grown >= 3)
        fronds.push_back({ { 16, 40 }, { 38, 33 } });
    if (grown == 4)
        fronds.push_back({ { 90, 58 }, { 74, 46 } });
    return fronds;
}

// Gives 3, 4 or 6 coconuts for steps 2, 3 and 4; drawPalm returns before asking for them at step
// 1.
std::vector<QPointF> crownCoconuts(int grown)
{
    std::vector<QPointF> coconuts { { 55, 45 }, { 62, 47 }, { 58, 51 } };
    if (grown >= 3)
        coconuts.push_back({ 51, 49 });
    if (grown == 4)
        coconuts.insert(coconuts.end(), { { 65, 52 }, { 49, 46 } });
    return coconuts;
}

struct BaobabForm {
    double topY;
    double midY;
    double topHalf;
    double midHalf;
    double baseHalf;
    double branchWidth;
    double r;
    double h;
    double cy;
    int pads;
};

// Indexed by step minus one. Steps 2 and 3 have equal rows, so those trees differ only in their
// extra branches and pods.
constexpr BaobabForm baobabForms[] = {
    { 51, 70, 5.2, 15.5, 10.5, 3.2, 18, 7.6, 40, 4 },
    { 42, 68, 7, 23, 15.5, 3.2, 29, 9.6, 29, 6 },
    { 42, 68, 7, 23, 15.5, 3.2, 29, 9.6, 29, 6 },
    { 42, 68, 8.5, 26, 18, 3.8, 34, 11, 25, 7 },
};

// Gives 3, 5 or 7 ends, mirrored about the trunk's centre at x = 50.
std::vector<QPointF> branchEnds(int grown)
{
    if (grown == 1)
        return { { 33, 39 }, { 67, 39 }, { 50, 33 } };
    std::vector<QPointF> ends { { 22, 33 }, { 78, 33 }, { 50, 24 }, { 35, 28 }, { 65, 28 } };
    if (grown >= 3)
        ends.insert(ends.end(), { { 15, 37 }, { 85, 37 } });
    return ends;
}

void drawCoconut(PlantCanvas &canvas, const PlantSpec::Palette &palette, QPointF at, double r)
{
    const double x = at.x();
    const double y = at.y();
    const RGB &shell = palette.accent;
    canvas.fill(PlantPath::circle(at, r), shell.darkened(0.86));
    // Shifted up and left, so the darker disc beneath shows as a shadow at the lower right.
    canvas.fill(PlantPath::circle({ x - 0.2 * r, y - 0.22 * r }, 0.86 * r), shell);
    canvas.fill(PlantPath::circle({ x - 0.34 * r, y - 0.36 * r }, 0.4 * r), shell.lightened(0.2));
    // The three eyes lie on one slanting line: the outer two are equal and opposite offsets from
    // the middle one, which is 0.3 r below the centre.
    const QPointF eyes[] = { { x + 0.3234 * r, y + 0.1984 * r },
                             { x - 0.3234 * r, y + 0.4016 * r },
                             { x, y + 0.3 * r } };
    for (const QPointF &eye : eyes)
        canvas.fill(PlantPath::circle(eye, 0.12 * r), shell.darkened(0.66));
}

// The point is where the stalk starts and drop is the stalk's length; the pod's size is fixed. The
// dark pod begins 0.7 above the stalk's lower end, so no gap shows between them.
void baobabPod(PlantCanvas &canvas, QPointF from, double drop, const RGB &color)
{
    const double x = from.x();
    const double y = from.y();
    canvas.stroke(FamilyPaint::quadCurve(from, { x + 0.8, y + 0.5 * drop }, { x, y + drop }), color.darkened(0.7), 1);
    canvas.fill(PlantPath::ellipse({ x, y + drop + 4 }, 2.8, 4.7), color.darkened(0.84));
    canvas.fill(PlantPath::ellipse({ x - 0.5, y + drop + 3.5 }, 2.35, 4.1), color);
    canvas.fill(PlantPath::ellipse({ x - 0.9, y + drop + 2.5 }, 1.05, 2), color.lightened(0.34));
}
} // namespace

void drawPalm(PlantCanvas &canvas, const PlantSpec::Palette &palette, Form form)
{
    const int grown = FamilyPaint::grownIndex(form);
    const bool young = grown == 1;
    palmTrunk(canvas, { 46, 86 }, { 57, 42 }, { 45, 63 }, young ? 7.4 : 10.5, young ? 4.6 : 6.2, palette.bark);
    const std::vector<PalmFrond> fronds = palmFronds(grown);
    for (std::size_t j = 0; j < fronds.size(); ++j) {
        // Alternating two greens keeps overlapping fronds apart to the eye.
        drawPalmFrond(canvas, palette, palmCrownPoint, fronds[j], j % 2 == 0 ? palette.leaf : palette.leafLight,
                      young ? 7 : 9, young ? 6.6 : 8.4);
    }
    if (young)
        return;
    for (const QPointF &coconut : crownCoconuts(grown))
        drawCoconut(canvas, palette, coconut, 3.7);
    if (grown >= 3) {
        // The shadow goes first so that the fallen coconut, whose lower edge is at 86.5, rests on
        // it.
        canvas.fill(PlantPath::ellipse({ 70, 86.3 }, 4.2, 1.5), FamilyPaint::black, 0.1);
        drawCoconut(canvas, palette, { 70, 83 }, 3.5);
    }
}

void drawBaobab(PlantCanvas &canvas, const PlantSpec::Palette &palette, Form form)
{
    const int grown = FamilyPaint::grownIndex(form);
    const BaobabForm &tree = baobabForms[grown - 1];
    // Branches start 3 units below the trunk's top and are painted before trunk and crown, which
    // then cover their joints.
    for (const QPointF &end : branchEnds(grown)) {
        // Bows the branch outwards. For step 1 the end (33, 39) gets the control point (38.5, 47).
        // The middle end, at exactly 50, bends to the right.
        const double bend = end.x() < 50 ? -3 : 3;
        canvas.stroke(FamilyPaint::quadCurve({ 50, tree.topY + 3 }, { (end.x() + 50) / 2 + bend, tree.topY - 4 }, end),
                      palette.bark.darkened(0.92), tree.branchWidth);
    }
    baobabTrunk(canvas, palette, tree.topY, tree.midY, tree.topHalf, tree.midHalf, tree.baseHalf);
    baobabCrown(canvas, palette, tree.r, tree.h, tree.cy, tree.pads);

    const double cy = tree.cy;
    const double h = tree.h;
    const RGB pod = palette.accent.mixed(palette.bark, 0.5);
    if (grown >= 3) {
        // Heights are tied to cy and h, so the pods follow the crown if its row in the table
        // changes. At step 3 this stalk starts at 29 + 0.9 * 9.6, about 37.6.
        baobabPod(canvas, { 37, cy + 0.9 * h }, 7, pod);
        baobabPod(canvas, { 63, cy + h }, 6, pod);
    }
    if (grown == 4) {
        baobabPod(canvas, { 50, cy + 0.8 * h }, 9, pod);
        baobabPod(canvas, { 58, cy + h }, 6, pod);
        grassTuft(canvas, { 32, 84 }, palette.accentAlt, 9);
        grassTuft(canvas, { 68, 84 }, palette.accentAlt, 9);
        // A fallen pod, drawn lying down with the same dark, plain and light layers as a hanging
        // one.
        canvas.fill(PlantPath::ellipse({ 70, 83.4 }, 4.4, 2.5), pod.darkened(0.84));
        canvas.fill(PlantPath::ellipse({ 69.5, 82.9 }, 3.7, 2), pod);
        canvas.fill(PlantPath::ellipse({ 68.6, 82.7 }, 1.5, 0.85), pod.lightened(0.36));
    }
}
} // namespace PlantArtRenderer
