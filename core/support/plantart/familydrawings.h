/*
 * Lets the renderer's dispatch reach the plant families without knowing their source files.
 * Functions that take a Form draw the growth stage the caller picks, and three of them also take a
 * kind that narrows the family to one species. The Seedling functions take no Form because their
 * stage is fixed. The others draw parts, placed at a given point or along given points. The canvas
 * arrives as a mutable reference and palettes as const ones, so a drawing changes the canvas but
 * not the colours it was handed.
 */
#pragma once

#include "core/support/plantart/plantcanvas.h"
#include "core/support/plantart/plantspec.h"
#include "core/support/plantart/rgb.h"

#include <QPointF>
#include <span>

// The family drawings of the grown forms and the family seedlings that the renderer's dispatch
// calls. Each paints into the canvas in design units and returns nothing.
namespace PlantArtRenderer {
// Flowers.
void drawFlower(PlantCanvas &canvas, const PlantSpec::Palette &palette, PlantSpec::FlowerKind kind, Form form);
void drawBud(PlantCanvas &canvas, const PlantSpec::Palette &palette, QPointF at);
void exemplarDaisy(PlantCanvas &canvas, const PlantSpec::Palette &palette, Form form);
void drawLavender(PlantCanvas &canvas, const PlantSpec::Palette &palette, Form form);
// The bloom's colour comes in `col` beside the palette, so blooms of several colours can share one
// palette. `type` is a plain int, so the compiler checks no range for it.
void flowersMiniBloom(PlantCanvas &canvas, const PlantSpec::Palette &palette, QPointF at, const RGB &col, int type,
                      double scale);

// Wildflower and lotus.
void drawWildflower(PlantCanvas &canvas, const PlantSpec::Palette &palette, Form form);
void drawWildflowerSeedling(PlantCanvas &canvas, const PlantSpec::Palette &palette);
void drawLotus(PlantCanvas &canvas, const PlantSpec::Palette &palette, Form form);
void drawLotusSeedling(PlantCanvas &canvas, const PlantSpec::Palette &palette);

// Trees.
void drawDeciduous(PlantCanvas &canvas, const PlantSpec::Palette &palette, PlantSpec::TreeKind kind, Form form);
void drawWillow(PlantCanvas &canvas, const PlantSpec::Palette &palette, Form form);
void drawConifer(PlantCanvas &canvas, const PlantSpec::Palette &palette, Form form);
void drawPalm(PlantCanvas &canvas, const PlantSpec::Palette &palette, Form form);
void drawBaobab(PlantCanvas &canvas, const PlantSpec::Palette &palette, Form form);

// Fruit.
void drawFruitTree(PlantCanvas &canvas, const PlantSpec::Palette &palette, PlantSpec::FruitKind kind, Form form);
// `tips` is a view that owns nothing, so the caller's points must stay alive until the call
// returns. No palette is passed: `base` is the only colour the caller supplies.
void fruitCrown(PlantCanvas &canvas, std::span<const QPointF> tips, const RGB &base, double valley);
void drawOlive(PlantCanvas &canvas, const PlantSpec::Palette &palette, Form form);
void drawOliveSeedling(PlantCanvas &canvas, const PlantSpec::Palette &palette);
void drawStrawberry(PlantCanvas &canvas, const PlantSpec::Palette &palette, Form form);
void drawStrawberrySeedling(PlantCanvas &canvas, const PlantSpec::Palette &palette);
void drawGrape(PlantCanvas &canvas, const PlantSpec::Palette &palette, Form form);
void drawGrapeSeedling(PlantCanvas &canvas, const PlantSpec::Palette &palette);

// Ground plants.
void drawWheat(PlantCanvas &canvas, const PlantSpec::Palette &palette, Form form);
void drawWheatSeedling(PlantCanvas &canvas, const PlantSpec::Palette &palette);
void drawClover(PlantCanvas &canvas, const PlantSpec::Palette &palette, Form form);
void drawCloverSeedling(PlantCanvas &canvas, const PlantSpec::Palette &palette);
void drawCactus(PlantCanvas &canvas, const PlantSpec::Palette &palette, Form form);
void drawArm(PlantCanvas &canvas, const PlantSpec::Palette &palette, QPointF at, double angle, double len);
void drawMushroom(PlantCanvas &canvas, const PlantSpec::Palette &palette, Form form);
void drawBonsai(PlantCanvas &canvas, const PlantSpec::Palette &palette, Form form);
void drawBamboo(PlantCanvas &canvas, const PlantSpec::Palette &palette, Form form);
} // namespace PlantArtRenderer
