#pragma once
// Scene pieces for the forest, desert, mountain, pattern and festival subjects: the light of
// a time of day, skies drawn in it, a tint that puts the land into that light, and the props
// the subjects are built from (animals, buildings, plants, lights).
//
// They draw in the themes' 512 x 512 frame, which a picture of the board's shape (6 x 7
// square cells) shows stretched 7/6 in height against its width. Everything a player sees
// as round (a sun, a wheel, an eye) is drawn kRound as tall as it is wide, so that it comes
// out round.

#include "tools/art/CellMetrics.h"
#include "tools/art/Draw.h"
#include "tools/art/Random.h"

#include <cairo.h>

#include <vector>

namespace tessavel::art::propsb {

inline constexpr double kRound = 6.0 / 7.0;

enum class Time { Morning, Noon, Golden, Dusk, Night };

// The light of a time of day: the sky's colours, the sun (or moon) and the tint laid over
// the land so that a scene drawn in day colours reads as lit by it.
struct Light {
    Time time;
    Rgb top, horizon, sunCore, sunHalo;
    Rgb tint;
    double tintAlpha;
    // Where the sun or moon stands across the picture (skyIn records it): the land is lit
    // from that side and falls into shadow away from it. Below 0 when unknown.
    double sunX = -1;
    bool night() const { return time == Time::Night; }
    bool dusk() const { return time == Time::Dusk || time == Time::Night; }
};
Light lightAt(Time time);
// One of the subject's times of day by variant: variant 0 is the first.
Light lightFor(int variant, std::initializer_list<Time> times);

// A circle as the board shows it round, and an ellipse.
void roundPath(cairo_t* cr, double x, double y, double r);
void ovalPath(cairo_t* cr, double x, double y, double rx, double ry);
// A soft glow that looks round on the board.
void roundGlow(cairo_t* cr, double x, double y, double r, Rgb c, double alpha);

// The whole sky down to the horizon in the light: gradient, sun or moon and stars, clouds
// (`cloudiness` 0 to 1). Records sunX in the light.
void skyIn(cairo_t* cr, Random& rng, Light& light, double horizonY, double sunX, double sunY, double sunR,
           double cloudiness);
void roundSun(cairo_t* cr, double x, double y, double r, Rgb core, Rgb halo);
void roundMoon(cairo_t* cr, double x, double y, double r, Rgb c, Random& rng);

// Everything drawn between beginLand and endLand is tinted into the light, shaded from the
// sun's side to the other and crossed by broad soft patches of light and shadow (clouds
// passing the sun, moonlit hollows), so that no two stretches of land look alike; lamps,
// fires and lit windows drawn after it keep their own colour.
void beginLand(cairo_t* cr);
void endLand(cairo_t* cr, const Light& light, Random& rng);

// A band of haze fading in from y0 (clear) to y1.
void haze(cairo_t* cr, double y0, double y1, Rgb c, double alpha);
// A filled rolling ridge from a few sine waves; returns its line.
std::vector<double> hill(cairo_t* cr, Random& rng, double baseY, double amplitude, int waves, Rgb top, Rgb bottom);

// Living things (facing right when `left` is false; `s` is about the body length).
void deer(cairo_t* cr, double x, double groundY, double s, Rgb c, bool left, bool antlers);
void fox(cairo_t* cr, double x, double groundY, double s, bool left);
void owl(cairo_t* cr, double x, double y, double s, Rgb body);
void squirrel(cairo_t* cr, double x, double groundY, double s, bool left);
void camel(cairo_t* cr, double x, double groundY, double s, Rgb c, bool left);
void goat(cairo_t* cr, double x, double groundY, double s, Rgb c, bool left);
void cow(cairo_t* cr, double x, double groundY, double s, bool left);
void eagle(cairo_t* cr, double x, double y, double span, Rgb c);
void lizard(cairo_t* cr, double x, double y, double s, Rgb c, double angle);
void person(cairo_t* cr, double x, double groundY, double h, Rgb c, double armUp);

// Plants.
void mushroom(cairo_t* cr, double x, double groundY, double s, Rgb cap, bool spots);
void fern(cairo_t* cr, double x, double groundY, double s, Rgb c, double lean);
void birch(cairo_t* cr, double x, double groundY, double w, double h, Rgb bark, Random& rng);
void snowyPine(cairo_t* cr, double x, double groundY, double h, Rgb c, Rgb snow);
void saguaro(cairo_t* cr, double x, double groundY, double h, Rgb c, Random& rng);
void pricklyPear(cairo_t* cr, double x, double groundY, double s, Rgb c, Rgb bloom, Random& rng);
void palmTree(cairo_t* cr, double x, double groundY, double h, double lean, Rgb leaves, Rgb trunk);
void bush(cairo_t* cr, double x, double groundY, double w, Rgb c, Random& rng);
// A natural arch of rock, and its outline as the current path (to clip to it).
void rockArch(cairo_t* cr, double x, double groundY, double w, double h, Rgb c, bool lightFromLeft);
void rockArchPath(cairo_t* cr, double x, double groundY, double w, double h);

// Things people made.
void cabin(cairo_t* cr, double x, double groundY, double w, Rgb wall, Rgb roof, bool lit);
void chalet(cairo_t* cr, double x, double groundY, double w, Rgb wall, Rgb roof, bool lit);
void tent(cairo_t* cr, double x, double groundY, double w, Rgb a, Rgb b, bool lit);
void campfire(cairo_t* cr, double x, double groundY, double s);
void smoke(cairo_t* cr, double x, double y, double h, Rgb c, double alpha, Random& rng);
void pyramid(cairo_t* cr, double x, double groundY, double w, Rgb lit, Rgb shadow, bool lightFromLeft);
void column(cairo_t* cr, double x, double groundY, double w, double h, Rgb c, bool broken, Random& rng);

void woodBridge(cairo_t* cr, double x0, double x1, double y, double rise, Rgb c);
void stringLights(cairo_t* cr, double x0, double y0, double x1, double y1, double sag, int bulbs, Random& rng,
                  bool glowing);
void paperLantern(cairo_t* cr, double x, double y, double s, Rgb c, bool glowing);
void skyLanternB(cairo_t* cr, double x, double y, double s, double glowAlpha);
void fireworkBurst(cairo_t* cr, double x, double y, double r, Rgb c, Random& rng);
void hotAirBalloon(cairo_t* cr, double x, double y, double r, Rgb a, Rgb b, int stripes);
void kite(cairo_t* cr, double x, double y, double s, Rgb a, Rgb b, double angle, double tailX, double tailY);
void pumpkin(cairo_t* cr, double x, double groundY, double s, Rgb c, bool carved);
void flag(cairo_t* cr, double x, double groundY, double h, Rgb c, double wave);
void pennants(cairo_t* cr, double x0, double y0, double x1, double y1, double sag, int count, Random& rng);

} // namespace tessavel::art::propsb

namespace tessavel::art::propsb {

// Light and dark patches over the band [y0, y1]: sun through leaves, shadows of clouds. They
// give broad flat stretches of ground the texture that tells their cells apart.
void dapple(cairo_t* cr, Random& rng, double y0, double y1, int count, Rgb light, Rgb dark, double alpha);

// The detail pass's feature for quests 5 to 9: something the quest's scenes hold (a bird in
// a sky, a fern on the forest floor, a rock in the sand, a lantern in a festival night),
// picked by the level's subject, where the cell is and how it looks, coloured to stand out
// from `background`.
void decorateCellB(cairo_t* cr, int quest, int level, const CellBounds& cell, Rgb background, Random& rng);

} // namespace tessavel::art::propsb
