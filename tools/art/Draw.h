#pragma once
// Drawing pieces shared by the level pictures and the sprites: colours, gradients and the
// small motifs (sun, moon, clouds, ridges, trees, stars, flowers, birds) that the themes
// combine. Everything draws on a cairo context in the context's current user space.

#include "tools/art/Random.h"

#include <cairo.h>

#include <initializer_list>
#include <utility>
#include <vector>

namespace tessavel::art {

struct Rgb {
    double r = 0, g = 0, b = 0;
};

// Hue in degrees (any value, wrapped), saturation and value in [0, 1].
Rgb hsv(double hue, double saturation, double value);
Rgb hex(unsigned rgb);
Rgb mix(Rgb a, Rgb b, double t);
// Towards white for amount > 0, towards black for amount < 0.
Rgb shade(Rgb c, double amount);
double luminance(Rgb c);

void setColor(cairo_t* cr, Rgb c, double alpha = 1.0);

using Stops = std::initializer_list<std::pair<double, Rgb>>;
void addStops(cairo_pattern_t* pattern, Stops stops, double alpha = 1.0);

// Fills the rectangle with a top-to-bottom gradient through the given stops.
void fillVertical(cairo_t* cr, double x, double y, double w, double h, Stops stops);
// Paints a soft round glow that fades out at `radius`.
void glow(cairo_t* cr, double x, double y, double radius, Rgb c, double alpha);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);

void sun(cairo_t* cr, double x, double y, double radius, Rgb core, Rgb halo, bool rays);
void moon(cairo_t* cr, double x, double y, double radius, Rgb c, Random& rng);
void cloud(cairo_t* cr, double x, double y, double width, Rgb c, double alpha, Random& rng);
// Thin streaks of high cloud.
void cirrus(cairo_t* cr, double x, double y, double length, Rgb c, double alpha, Random& rng);
// Clouds spread over the band [top, bottom] of the sky so that every part of it gets some:
// puffy clouds with probability `density`, streaks of cirrus elsewhere.
void cloudBank(cairo_t* cr, Random& rng, double top, double bottom, Rgb c, double alpha, double density);
// A night sky's content above horizonY: a glowing band of the galaxy, stars, dark wisps.
void nightSky(cairo_t* cr, Random& rng, double horizonY);
// Alternating light wedges around (x, y), the flat-illustration sunburst.
void sunburst(cairo_t* cr, double x, double y, int rays, Rgb c, double alpha, double turn);
void bird(cairo_t* cr, double x, double y, double span, Rgb c);
// A star polygon with `points` tips.
void starPath(cairo_t* cr, double x, double y, double outer, double inner, int points, double rotation);
// A four-pointed sparkle with a glow.
void twinkle(cairo_t* cr, double x, double y, double radius, Rgb c, double alpha);
void starField(cairo_t* cr, double x, double y, double w, double h, int count, Random& rng, double alpha = 1.0);

// A skyline of heights across [0, width], made by midpoint displacement: `roughness` near 0.5
// gives jagged peaks, lower values smoother ranges. Values are y coordinates.
std::vector<double> ridgeLine(Random& rng, double width, int segmentsLog2, double baseY, double amplitude,
                              double roughness);
// A rolling line from a few random sine waves.
std::vector<double> rollingLine(Random& rng, double width, int samples, double baseY, double amplitude,
                                int waves);
// Height of a ridge at x (linear between samples).
double ridgeAt(const std::vector<double>& line, double width, double x);
// Closes the ridge down to `bottom` as the current path; smooth draws curves through the samples.
void ridgePath(cairo_t* cr, const std::vector<double>& line, double width, double bottom, bool smooth);
void fillRidge(cairo_t* cr, const std::vector<double>& line, double width, double bottom, bool smooth, Rgb top,
               Rgb bottomColor);

void pine(cairo_t* cr, double x, double baseY, double height, Rgb c, Rgb trunk);
void leafyTree(cairo_t* cr, double x, double baseY, double height, Rgb leaves, Rgb trunk, Random& rng);
void flower(cairo_t* cr, double x, double y, double radius, int petals, Rgb petal, Rgb centre, double rotation);
void grassTufts(cairo_t* cr, double x, double y, double w, double h, int count, Rgb c, Random& rng);

} // namespace tessavel::art
