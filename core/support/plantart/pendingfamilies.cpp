/*
 * Supplies bodies that leave the canvas untouched, so that the family dispatch can call every
 * family the same way. Parameters are unnamed because nothing reads them. Cactus, mushroom, bonsai
 * and bamboo have only their grown drawing here; their seedlings go through separate functions
 * that drawSeedling calls.
 */
#include "familydrawings.h"

// Family drawings still to be written draw nothing yet.
namespace PlantArtRenderer {




















void drawGrape(PlantCanvas &, const PlantSpec::Palette &, Form)
{
}

void drawGrapeSeedling(PlantCanvas &, const PlantSpec::Palette &)
{
}

void drawWheat(PlantCanvas &, const PlantSpec::Palette &, Form)
{
}

void drawWheatSeedling(PlantCanvas &, const PlantSpec::Palette &)
{
}

void drawClover(PlantCanvas &, const PlantSpec::Palette &, Form)
{
}

void drawCloverSeedling(PlantCanvas &, const PlantSpec::Palette &)
{
}

void drawCactus(PlantCanvas &, const PlantSpec::Palette &, Form)
{
}

void drawArm(PlantCanvas &, const PlantSpec::Palette &, QPointF, double, double)
{
}

void drawMushroom(PlantCanvas &, const PlantSpec::Palette &, Form)
{
}

void drawBonsai(PlantCanvas &, const PlantSpec::Palette &, Form)
{
}

void drawBamboo(PlantCanvas &, const PlantSpec::Palette &, Form)
{
}
}
