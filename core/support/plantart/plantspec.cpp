/*
 * A fixed table maps each species id to a drawing family, seven colours as hexadecimal text and a
 * shimmer flag. Looking up an id scans the table and turns the matching row, or a separate
 * fallback row, into a PlantSpec by parsing its colours. The list of known ids is read from the
 * same table, so lookup and list cannot drift apart.
 */
#include "core/support/plantart/plantspec.h"

#include <array>

namespace {
using Archetype = PlantSpec::Archetype;
using Family = Archetype::Family;
using FlowerKind = PlantSpec::FlowerKind;
using TreeKind = PlantSpec::TreeKind;
using FruitKind = PlantSpec::FruitKind;

// One line of the table. The views point at string literals, which live as long as the program, so
// a row owns no text. The table's size is written out as 28: an extra row does not compile until
// it is raised, and a size larger than the number of rows would add blank ones that knownIDs()
// lists too.
struct SpeciesRow {
    QStringView id;
    // A family alone in braces leaves the kind at std::monostate; the flower, deciduous and fruit
    // helpers set both together, so a kind cannot end up with the wrong family.
    Archetype archetype;
    // The order is that of the Palette members: leafLight, leaf, leafDark, accent, accentAlt,
    // bark, seed. Swapping two entries still compiles and only shows in the drawing.
    std::array<QStringView, 7> colors;
    bool shimmer;
};

// clang-format off
const std::array<SpeciesRow, 28> speciesTable{{
    {u"sprout", {Family::Herb}, {u"A6D96B", u"63B23A", u"3E7E29", u"8BC66A", u"CBEB9E", u"6E4A2E", u"C9B287"}, false},
    {u"daisy", Archetype::flower(FlowerKind::Daisy), {u"7CC36A", u"4EA23E", u"357A2C", u"F7F5EE", u"F7B733", u"6E4A2E", u"CBB68A"}, false},
    {u"tulip", Archetype::flower(FlowerKind::Tulip), {u"6FB85E", u"3F8F3C", u"2C6A2A", u"E8482A", u"F4A63A", u"6E4A2E", u"C9A98A"}, false},
    {u"lavender", Archetype::flower(FlowerKind::Lavender), {u"8FB56A", u"5C8F45", u"426632", u"A177DE", u"C9AEED", u"6E4A2E", u"C7BCA0"}, false},
    {u"fern", {Family::Fern}, {u"76C866", u"3E9E45", u"296B33", u"6FBF6A", u"B7E0A0", u"6E4A2E", u"B7A981"}, false},
    {u"clover", {Family::Clover}, {u"72CC5E", u"45A544", u"2B7A34", u"F5F0E6", u"F4C430", u"6E4A2E", u"C6B98C"}, false},
    {u"sunflower", Archetype::flower(FlowerKind::Sunflower), {u"6FB050", u"47892F", u"356522", u"FBB50A", u"5E3A1F", u"6E4A2E", u"C7B078"}, false},
    {u"cactus", {Family::Cactus}, {u"63B26A", u"3E8C4E", u"285A34", u"F06694", u"F7D6A0", u"6E4A2E", u"BFC1A0"}, false},
    {u"rose", Archetype::flower(FlowerKind::Rose), {u"5FA152", u"3C7A38", u"285626", u"E42A49", u"F27D9A", u"6E4A2E", u"C7A18E"}, false},
    {u"mushroom", {Family::Mushroom}, {u"F2E8D2", u"D9482E", u"A5321F", u"F7F1E3", u"E9C9A8", u"6FA85C", u"D8C6A6"}, false},
    {u"strawberry", Archetype::fruit(FruitKind::Strawberry), {u"68BC58", u"479439", u"2C6E2E", u"E23343", u"F5D64E", u"3E8C3C", u"C9A98A"}, false},
    {u"bonsai", {Family::Bonsai}, {u"72B25A", u"4A8A40", u"356630", u"9A6B45", u"C2905F", u"855A34", u"BFA98A"}, false},
    {u"wheat", {Family::Wheat}, {u"CBD07A", u"A9B458", u"84913F", u"EEB63C", u"D2942A", u"9DB35A", u"CFC08A"}, false},
    {u"hibiscus", Archetype::flower(FlowerKind::Hibiscus), {u"5FA85C", u"3E8340", u"2A5F2C", u"F23A66", u"F7C93E", u"6E4A2E", u"C9A88E"}, false},
    {u"maple", Archetype::deciduous(TreeKind::Maple), {u"74B85C", u"4E9440", u"356B2C", u"E85D1E", u"F5B23A", u"6E4525", u"C6A98A"}, false},
    {u"sakura", Archetype::deciduous(TreeKind::Sakura), {u"8FC77A", u"5FA653", u"3E7E3C", u"F49BBE", u"FBE0EC", u"6E4525", u"C9B29A"}, false},
    {u"cherry", Archetype::fruit(FruitKind::Cherry), {u"6DB84E", u"489339", u"2A5C28", u"E1364C", u"F27D9A", u"6E4A2E", u"C6A085"}, false},
    {u"oak", Archetype::deciduous(TreeKind::Oak), {u"74B85C", u"4F9A3A", u"356B2C", u"94A63F", u"6B4A2B", u"6E4A2E", u"C3B085"}, false},
    {u"lemon", Archetype::fruit(FruitKind::Lemon), {u"78BE52", u"56993A", u"356522", u"F7C838", u"E8B12A", u"6E4A2E", u"CFC188"}, false},
    {u"willow", {Family::Willow}, {u"A6D06B", u"6FAC44", u"4C7C30", u"8FC46A", u"B7DA92", u"6E4E32", u"C6B98A"}, false},
    {u"grape", {Family::Grape}, {u"74B04E", u"4E8636", u"355E24", u"6E3FA6", u"9A5CC6", u"6E4A2E", u"C6B48A"}, false},
    {u"pine", {Family::Conifer}, {u"63A75F", u"42864C", u"2A5E37", u"357044", u"6B4A2B", u"664630", u"B9B48A"}, false},
    {u"olive", Archetype::fruit(FruitKind::Olive), {u"9AAA6A", u"78894E", u"58643A", u"4A5230", u"97A65E", u"6E5238", u"BFB48A"}, false},
    {u"baobab", {Family::Baobab}, {u"90B45F", u"6E9A43", u"4E6E2C", u"9E8552", u"AEC271", u"AE8656", u"C9B58A"}, false},
    {u"coconut", {Family::Palm}, {u"66B15C", u"428E45", u"2C6531", u"7A4A2A", u"9C6B3F", u"875832", u"C9B58A"}, false},
    {u"lotus", {Family::Lotus}, {u"62B072", u"3F8A54", u"2C6642", u"F26BA1", u"FBD3E2", u"3E8250", u"D8B2C4"}, true},
    {u"wildflower", {Family::Wildflower}, {u"6DB85C", u"4A9040", u"35682E", u"E63F63", u"F4C430", u"4A9040", u"C9B08A"}, true},
    {u"bamboo", {Family::Bamboo}, {u"A9C56A", u"84AC48", u"5E8636", u"6FBA50", u"4C9440", u"7C9440", u"C7C48A"}, true},
}};
// Kept out of the table so that knownIDs() does not report it as a species; its id is not compared
// with anything.
const SpeciesRow fallbackRow
    {u"", {Family::Herb}, {u"8BC66A", u"5FA544", u"3C7A2E", u"8BC66A", u"BFE39B", u"6E4A2E", u"C9B287"}, false};
// clang-format on

PlantSpec specOf(const SpeciesRow &row)
{
    PlantSpec spec;
    spec.archetype = row.archetype;
    // The colours are assigned by position, so this list must keep the member order of Palette.
    // For sprout, the first text A6D96B gives leafLight a red of 0xA6 / 255, about 0.65.
    spec.palette = { RGB(row.colors[0]), RGB(row.colors[1]), RGB(row.colors[2]), RGB(row.colors[3]),
                     RGB(row.colors[4]), RGB(row.colors[5]), RGB(row.colors[6]) };
    spec.shimmer = row.shimmer;
    return spec;
}
} // namespace

PlantSpec PlantSpec::forID(const QString &id)
{
    // A linear scan is enough for a table this short, and the first match wins, so a second row
    // with the same id would not be reached.
    for (const SpeciesRow &row : speciesTable) {
        // The comparison is case-sensitive: "Daisy" does not match "daisy" and ends at the
        // fallback.
        if (row.id == id)
            return specOf(row);
    }
    // An unknown id is not reported as an error; a caller that must tell the difference can check
    // knownIDs().
    return specOf(fallbackRow);
}

QStringList PlantSpec::knownIDs()
{
    QStringList ids;
    ids.reserve(qsizetype(speciesTable.size()));
    // toString() makes an owned copy of each id, so the list does not depend on the table's views.
    for (const SpeciesRow &row : speciesTable)
        ids.append(row.id.toString());
    return ids;
}
