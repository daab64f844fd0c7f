#pragma once
// Scene pieces for the landscapes, sea, space, flower and city subjects: a time of day that
// lights a whole scene, its sky, and the things the subjects are built from (a windmill, a
// lighthouse, a planet, a tulip, a house front). Everything draws in the themes' frame
// (0 to 512 both ways).
//
// A picture has the board's shape, 6 x 7 square cells, and the frame is mapped onto it
// stretched 7/6 in height against its width (mapThemeFrame). Anything a player knows to be
// round (a sun, a wheel, a face) is drawn `kRound` times as tall as wide so that it comes
// out round.

#include "tools/art/Draw.h"
#include "tools/art/Random.h"

#include <cairo.h>

#include <vector>

namespace tessavel::art::propsa {

inline constexpr double kRound = 6.0 / 7.0;

// The light of one time of day: the sky's colours, the sun's (or the moon's), and how the
// land is lit (`dim` darkens it, `tint` is the colour the air lends it).
struct Daylight {
    Rgb top, horizon, sunCore, sunHalo, tint;
    double dim;
    bool night;
};

enum class Hour { Morning, Noon, Golden, Dusk, Night };
Daylight daylight(Hour hour);

// A colour of the land as this light shows it: dimmed and tinted, bluer at night.
Rgb lit(Rgb c, const Daylight& light);
// Farther things are hazier: `depth` 0 is near, 1 is lost in the horizon's colour.
Rgb hazed(Rgb c, const Daylight& light, double depth);

// Runs `draw` in a space where y is squeezed by kRound around (x, y), so circles drawn at
// the origin come out round on the board.
template <typename Draw>
void drawRound(cairo_t* cr, double x, double y, Draw draw) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, 1, kRound);
    draw();
    cairo_restore(cr);
}
// An ellipse path `rx` across, drawn round for the board.
void roundPath(cairo_t* cr, double x, double y, double rx);

// The whole sky down to horizonY: gradient, sun or moon and stars, and clouds
// (`cloudiness` 0 to 1).
void skyFor(cairo_t* cr, const Daylight& light, double horizonY, double sunX, double sunY, double sunR,
            double cloudiness, Random& rng);

// Mirrors everything drawn after it left to right (for another composition of a subject).
void mirror(cairo_t* cr);

// A band of rolling land from `base` down to the bottom of the picture, lit from above,
// with grass tufts; returns its top line.
std::vector<double> meadow(cairo_t* cr, Random& rng, double base, double amplitude, Rgb c, const Daylight& light,
                           int tufts);
// Open water from `top` to `bottom`: gradient, lighter and darker patches, wave strokes and
// the sun's (or moon's) path of glints at glintX.
void waterBody(cairo_t* cr, Random& rng, double top, double bottom, Rgb nearC, Rgb farC, double glintX,
               Rgb glintC, double waveScale);
void treeRound(cairo_t* cr, double x, double baseY, double h, Rgb leaves, Rgb trunk, Random& rng);
void cypress(cairo_t* cr, double x, double baseY, double h, Rgb c);
void bush(cairo_t* cr, double x, double y, double w, Rgb c, Random& rng);
void windmill(cairo_t* cr, double x, double baseY, double h, double turn, Rgb body, Rgb sails, bool night);
void barn(cairo_t* cr, double x, double baseY, double w, Rgb wall, bool night);
void cottage(cairo_t* cr, double x, double baseY, double w, Rgb wall, Rgb roof, bool night);
void fencePosts(cairo_t* cr, double x0, double y0, double x1, double y1, double postH, Rgb c);
void rowBoat(cairo_t* cr, double x, double y, double s, Rgb hull);
void sailBoat(cairo_t* cr, double x, double y, double s, Rgb hull, Rgb sail, Rgb sail2);
void balloon(cairo_t* cr, double x, double y, double r, Rgb a, Rgb b);
void lighthouse(cairo_t* cr, double x, double baseY, double h, Rgb band, bool night);
void palmTree(cairo_t* cr, double x, double y, double h, double lean, Rgb leaves);
void fishShape(cairo_t* cr, double x, double y, double s, Rgb body, Rgb stripe, bool left);
void coral(cairo_t* cr, double x, double y, double len, Rgb c, Random& rng);
void seaweed(cairo_t* cr, double x, double y, double h, Rgb c, Random& rng);
void shell(cairo_t* cr, double x, double y, double s, Rgb c);
void starfish(cairo_t* cr, double x, double y, double s, Rgb c, double turn);
void bubbles(cairo_t* cr, Random& rng, double x, double y, double h, int count);
void ringedPlanet(cairo_t* cr, double x, double y, double r, Rgb base, Rgb bands, bool ring, double tilt, Random& rng);
void rocket(cairo_t* cr, double x, double y, double h, Rgb body, Rgb fins, bool flame);
void tulipHead(cairo_t* cr, double x, double y, double s, Rgb c);
void daisy(cairo_t* cr, double x, double y, double r, Rgb petal, Rgb centre, double turn);
void rose(cairo_t* cr, double x, double y, double r, Rgb c, double turn);
void sunflowerHead(cairo_t* cr, double x, double y, double r, double turn);
void leaf(cairo_t* cr, double x, double y, double len, double angle, Rgb c);
void stalk(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Rgb c);
void butterfly(cairo_t* cr, double x, double y, double s, Rgb wings, Rgb spots, double turn);
void bee(cairo_t* cr, double x, double y, double s);
// A house front of a terrace: wall, windows (lit at night), a door and a roof edge.
void houseFront(cairo_t* cr, double x, double baseY, double w, double h, Rgb wall, Rgb roof, bool night,
                bool shop, Random& rng);
void streetLamp(cairo_t* cr, double x, double baseY, double h, bool on);
void windowGrid(cairo_t* cr, double x, double y, double w, double h, int cols, int rows, Rgb lit, Rgb unlit,
                double litShare, Random& rng);

} // namespace tessavel::art::propsa
