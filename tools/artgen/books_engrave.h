// Engraved shading for the demo books' plates: instead of flat black
// silhouettes, a form is filled with lines that follow its outline, each line
// swelling where the form turns away from the light (upper left), as an
// engraver cuts them. People and beasts are built from rounded limbs joined
// smoothly, so their outlines read as bodies and cloth, not as sticks.
#pragma once

#include "books_ink.h"

#include <cmath>
#include <functional>

namespace ink {

inline float clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}
// Coverage, 0..1, of a line `width` wide centred in every `spacing` of `u`:
// the pen's hatching as a function of position.
inline float lineCover(float u, float spacing, float width) {
    float m = std::fmod(u, spacing);
    if (m < 0) m += spacing;
    return clamp01(width / 2 - std::fabs(m - spacing / 2) + 0.5f);
}

// Union of two shapes with their seam rounded over `k` pixels.
Shape smoothUnite(const Shape& a, const Shape& b, float k);
// A limb: a segment whose thickness tapers from `wa` at a to `wb` at b.
Shape taper(Pt a, Pt b, float wa, float wb);
// A limb with its muscle: tapering from `wa` to `wb`, and thicker by `swell`
// at `peak` (0 at a .. 1 at b) and smoothly less towards either joint.
Shape swelled(Pt a, Pt b, float wa, float wb, float swell, float peak);
// A pen line along `p` whose weight runs from `w0` to `w1`: a fold that
// starts as a hairline and deepens, or a crease that fades out.
void taperStroke(Canvas& c, const Path& p, float w0, float w1);

// Fills `s` with contour lines `spacing` apart. `tone` 0 (white) .. 1 (black)
// is the ink of a surface facing the viewer; `light` darkens the side turned
// away from the upper left and lightens the side facing it. Dark tones get a
// second, crossing set of lines.
void engrave(Canvas& c, const Shape& s, float tone, float spacing = 3.0f, float light = 0.32f);
// Straight engraved lines at `angleDeg` whose width follows `tone(x, y)`:
// skies, water and ground that darken smoothly.
void engraveLines(Canvas& c, const Shape& s, float angleDeg, float spacing,
                  const std::function<float(float, float)>& tone);

} // namespace ink
