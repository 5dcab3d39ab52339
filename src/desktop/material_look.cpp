/*
 * Turns a material name and a base colour into shading values by a linear search of one constant
 * table. A listed name takes its row's values and has its colour scaled by the row's brightness. A
 * name that is not listed falls through to a hue hashed from the name itself, mixed over the
 * colour. No state is kept between calls.
 */
#include "desktop/material_look.h"

#include <array>
#include <cmath>
#include <functional>
#include <string>

namespace velorin {

namespace {

// Rows fill these members by position, so a new member belongs at the end; a row that stops after
// `brightness` gets no pattern and a tile of 1.
struct Finish {
    std::string_view name;
    float specular, shininess, glow, brightness;
    Pattern pattern = Pattern::None;
    float tile = 1;
};

constexpr std::array<Finish, 21> kFinishes{{
    {"", 0.05f, 8, 0, 1},
    {"plain", 0.05f, 8, 0, 1},
    {"paint", 0.6f, 48, 0, 1},
    {"metal", 0.9f, 24, 0, 0.85f},
    {"gold", 0.9f, 32, 0, 0.9f},
    {"glass", 1.0f, 96, 0, 0.6f},
    {"rubber", 0.0f, 4, 0, 1},
    {"asphalt", 0.02f, 4, 0, 1, Pattern::Asphalt, 4},
    {"concrete", 0.04f, 6, 0, 1, Pattern::Concrete, 3},
    {"tiles", 0.2f, 24, 0, 1, Pattern::Pavement, 2},
    {"grass", 0.0f, 4, 0, 1, Pattern::Grass, 16},
    {"sand", 0.02f, 4, 0, 1, Pattern::Concrete, 2},
    {"pavement", 0.03f, 6, 0, 1, Pattern::Pavement, 1.2f},
    {"kerb", 0.05f, 8, 0, 1, Pattern::Kerb, 1},
    // A wall's pattern repeats once a storey up and once a bay along.
    {"facade", 0.05f, 8, 0, 1, Pattern::Facade, 3.2f},
    {"glazed", 0.3f, 32, 0, 1, Pattern::Glazed, 3.2f},
    {"bark", 0.0f, 4, 0, 1, Pattern::Concrete, 0.8f},
    {"leaves", 0.05f, 6, 0, 1, Pattern::Grass, 1.5f},
    // A lamp's glass while it is dark.
    {"lens", 0.8f, 64, 0, 0.7f},
    {"glow", 0, 1, 1, 1},
    {"emissive", 0, 1, 1, 1},
}};

// A hue from the name, as a colour with no channel below 0.25.
std::array<float, 3> hueOf(std::string_view name) {
    // The standard promises equal hashes for equal names only within one run, so a hue should not
    // be stored or compared between builds.
    const std::size_t hash = std::hash<std::string_view>{}(name);
    // Ranges from 0 up to just below 6: a remainder of 90 gives hue 1.5, x 0.5 and sextant 1, so
    // {0.5, 1, 0}, which the last step lifts to {0.625, 1, 0.25}.
    const float hue = static_cast<float>(hash % 360) / 60.0f;
    const float x = 1 - std::abs(std::fmod(hue, 2.0f) - 1);
    const int sextant = static_cast<int>(hue);
    std::array<float, 3> rgb{};
    switch (sextant) {
    case 0: rgb = {1, x, 0}; break;
    case 1: rgb = {x, 1, 0}; break;
    case 2: rgb = {0, 1, x}; break;
    case 3: rgb = {0, x, 1}; break;
    case 4: rgb = {x, 0, 1}; break;
    default: rgb = {1, 0, x}; break;
    }
    for (float& channel : rgb) channel = 0.25f + 0.75f * channel;
    return rgb;
}

}  // namespace

MaterialLook lookOf(std::string_view material, Colour colour) {
    MaterialLook look{colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f};
    for (const Finish& finish : kFinishes) {
        if (finish.name != material) continue;
        look.specular = finish.specular;
        look.shininess = finish.shininess;
        look.glow = finish.glow;
        look.pattern = finish.pattern;
        look.tile = finish.tile;
        look.red *= finish.brightness;
        look.green *= finish.brightness;
        look.blue *= finish.brightness;
        return look;
    }
    const std::array<float, 3> tint = hueOf(material);
    // The weights add up to 1, which keeps the channels within 0..1: white under a tint channel of
    // 0.25 gives 0.475.
    look.red = 0.3f * look.red + 0.7f * tint[0];
    look.green = 0.3f * look.green + 0.7f * tint[1];
    look.blue = 0.3f * look.blue + 0.7f * tint[2];
    look.specular = 0.3f;
    look.shininess = 16;
    return look;
}

}  // namespace velorin
