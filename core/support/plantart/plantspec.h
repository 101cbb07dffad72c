#pragma once

#include "core/support/plantart/rgb.h"

#include <QString>
#include <QStringList>
#include <variant>

// How one plant species is drawn: its drawing family, seven colours and whether it shimmers.
struct PlantSpec {
    enum class FlowerKind { Daisy, Tulip, Lavender, Sunflower, Rose, Hibiscus };
    enum class TreeKind { Oak, Maple, Sakura };
    enum class FruitKind { Lemon, Cherry, Olive, Strawberry };

    // The drawing family; three families carry a kind.
    struct Archetype {
        enum class Family {
            Flower,
            Deciduous,
            Fruit,
            Herb,
            Fern,
            Cactus,
            Mushroom,
            Bonsai,
            Willow,
            Conifer,
            Palm,
            Baobab,
            Bamboo,
            Wheat,
            Clover,
            Grape,
            Lotus,
            Wildflower,
        };
        using Kind = std::variant<std::monostate, FlowerKind, TreeKind, FruitKind>;

        Family family = Family::Herb;
        Kind kind;

        constexpr Archetype() = default;
        // A family without a kind converts implicitly, as in `Archetype a = Family::Fern`.
        constexpr Archetype(Family f, Kind k = {})
            : family(f)
            , kind(k)
        {
        }

        [[nodiscard]] static constexpr Archetype flower(FlowerKind k) { return { Family::Flower, k }; }
        [[nodiscard]] static constexpr Archetype deciduous(TreeKind k) { return { Family::Deciduous, k }; }
        [[nodiscard]] static constexpr Archetype fruit(FruitKind k) { return { Family::Fruit, k }; }

        friend constexpr bool operator==(const Archetype &, const Archetype &) = default;
    };

    // Seven colours in slot order 0...6; what each colours depends on the family.
    struct Palette {
        RGB leafLight { u"74B85C" };
        RGB leaf { u"63B23A" };
        RGB leafDark { u"356522" };
        RGB accent { u"F7F5EE" };
        RGB accentAlt { u"F27D9A" };
        RGB bark { u"6E4A2E" };
        RGB seed { u"C9A98A" };

        friend bool operator==(const Palette &, const Palette &) = default;
    };

    Archetype archetype;
    Palette palette;
    bool shimmer = false;

    // How a species id is drawn, matched exactly; any other text gives the green herb.
    [[nodiscard]] static PlantSpec forID(const QString &id);
    // The 28 species ids that have a drawing of their own, in table order.
    [[nodiscard]] static QStringList knownIDs();
};

namespace PlantArtRenderer {
// The grown form drawn for the stages 2 to 6; drawings that look values up by form use its
// position 0...4.
enum class Form { Seedling, Young, Mature, Flourishing, Grand };

[[nodiscard]] constexpr int formIndex(Form form)
{
    return static_cast<int>(form);
}
} // namespace PlantArtRenderer
