#include "familydrawings.h"

// Family drawings still to be written draw nothing yet.
namespace PlantArtRenderer {




void flowersMiniBloom(PlantCanvas &, const PlantSpec::Palette &, QPointF, const RGB &, int, double)
{
}

void drawWildflower(PlantCanvas &, const PlantSpec::Palette &, Form)
{
}

void drawWildflowerSeedling(PlantCanvas &, const PlantSpec::Palette &)
{
}

void drawLotus(PlantCanvas &, const PlantSpec::Palette &, Form)
{
}

void drawLotusSeedling(PlantCanvas &, const PlantSpec::Palette &)
{
}

void drawDeciduous(PlantCanvas &, const PlantSpec::Palette &, PlantSpec::TreeKind, Form)
{
}

void drawWillow(PlantCanvas &, const PlantSpec::Palette &, Form)
{
}

void drawConifer(PlantCanvas &, const PlantSpec::Palette &, Form)
{
}

void drawPalm(PlantCanvas &, const PlantSpec::Palette &, Form)
{
}

void drawBaobab(PlantCanvas &, const PlantSpec::Palette &, Form)
{
}

void drawFruitTree(PlantCanvas &, const PlantSpec::Palette &, PlantSpec::FruitKind, Form)
{
}

void fruitv2Crown(PlantCanvas &, std::span<const QPointF>, const RGB &, double)
{
}

void drawOlive(PlantCanvas &, const PlantSpec::Palette &, Form)
{
}

void drawOliveSeedling(PlantCanvas &, const PlantSpec::Palette &)
{
}

void drawStrawberry(PlantCanvas &, const PlantSpec::Palette &, Form)
{
}

void drawStrawberrySeedling(PlantCanvas &, const PlantSpec::Palette &)
{
}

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
