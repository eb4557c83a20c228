// Scenery of the coast and of stone buildings for the plates of books 6 and
// 13, cut as an engraver cuts it: a storm sea of breaking waves, rock faces in
// bedded strata, a lighthouse of dressed stone, a walled town on its crag.
#pragma once

#include "books_ink.h"

#include <cmath>
#include <cstdint>
#include <functional>

namespace ink {

// A sea from the horizon at y0 down to y1 in perspective: rows of waves that
// grow and part as they come forward, each a lit crest with foam and spray, a
// face that darkens into its trough and streaks of foam blown down it.
// `rage` 0..1: how many of the crests are breaking.
void stormSea(Canvas& c, float x0, float y0, float x1, float y1, float rage, uint32_t seed);

// Rock in bedded strata (tilted by `dip`), lines swelling where `tone`
// (0 paper .. 1 black) darkens; every `bed` pixels a ledge steps out with a lit
// top and a dark undercut (0 for none).
void rockFace(Canvas& c, const Shape& s, float spacing, float dip, float bed, uint32_t seed,
              const std::function<float(float, float)>& tone);

// Rock split into upright columns, as a chasm wall or a crag breaks: each
// column `colW` pixels across (varying), bounded by a dark crack that wanders
// down the face, its left plane lit and its right in shadow, drawn in lines
// that run down the column, and broken across here and there by a fallen
// block's lit top and shadowed underside. `tone` as for rockFace.
void fracturedRock(Canvas& c, const Shape& s, float colW, float spacing, uint32_t seed,
                   const std::function<float(float, float)>& tone);

// A sky ruled as an engraver rules it, from `denseY` (heaviest) fading to
// bare paper by `paperY`: level lines that swell and thin along their length,
// lift off and start again, and thin out in soft drifts of cloud, so that no
// two rows read alike. `weight` 0..1.5 sets how dark it is (a night sky is
// heavy); `light`, when given, scales the weight at each point (0 clears it:
// round a lamp or a fire the lines thin out and vanish).
void engravedSky(Canvas& c, const Shape& s, float denseY, float paperY, float weight,
                 uint32_t seed, const std::function<float(float, float)>& light = nullptr);

// Mist lifting whatever is drawn in the box to bare paper in soft banks,
// thickest across the middle of the box and breaking up at its top and
// bottom, never along a ruled edge. `strength` 0..1.
void fadeToPaper(Canvas& c, float x0, float y0, float x1, float y1, float strength,
                 uint32_t seed);

// Joints splitting a cliff face: `count` short cracks in the box x0..x1,
// y0..y1, kept inside `wall`.
void joints(Canvas& c, const Shape& wall, float x0, float x1, float y0, float y1, int count,
            float weight, uint32_t seed);

// A round lighthouse of dressed stone `h` tall from its foot at (x, baseY) to
// the top of its cap, `w` wide at the foot, tapering. `eye` is where the
// viewer's eye is relative to the tower: > 0 looking down on it (its courses
// curve down), < 0 looking up. With `lit`, the lantern shines and throws two
// beams across the sky, `beamDeg` the direction of the right one.
struct Lighthouse {
    float eye = 0.3f;
    bool lit = true;
    float beamDeg = 20;
    bool beams = true;
};
void lighthouse(Canvas& c, float x, float baseY, float w, float h, const Lighthouse& look,
                uint32_t seed);

// A round drum of dressed stone from its foot at (x, baseY), `w` wide there
// and `topW` at the top, `height` tall, in courses `course` high, lit from the
// left; `eye` as for the lighthouse. Returns its outline.
Shape stoneDrum(Canvas& c, float x, float baseY, float w, float topW, float height, float eye,
                float course);

// Hills or fells along `ridge` (left to right), filled down to `baseY`:
// lines that follow the ridge and flatten towards the foot, the slopes that
// fall to the right in shadow and crossed, gullies scored down from the top.
void fell(Canvas& c, const Path& ridge, float baseY, uint32_t seed);

// A sea-stack: a pillar of bedded rock from its foot at (x, baseY), `w` wide
// there and `h` tall, lit from the upper left, with surf breaking round its
// foot. Returns the middle of its summit.
Pt seaStack(Canvas& c, float x, float baseY, float w, float h, uint32_t seed);

// A fire blazing up from (x, baseY), `h` tall: tongues of flame drawn in
// outline, white within, sparks above.
void blaze(Canvas& c, float x, float baseY, float h, uint32_t seed);

// Light breaking out of the dark round (x, y): a white burst of radius r that
// clears the hatching, with rays ruled out from it to `reach`. (The dark round
// it should thin out towards it: see lightFalloff.)
void radiance(Canvas& c, float x, float y, float r, float reach, int rays, uint32_t seed);
// 0 at (x, y) rising to 1 at `reach`: what an engraver's lines keep of their
// weight round a light.
inline float lightFalloff(float px, float py, float x, float y, float reach) {
    float d = std::sqrt((px - x) * (px - x) + (py - y) * (py - y)) / reach;
    return d >= 1 ? 1.0f : d * d * (3 - 2 * d);
}

} // namespace ink
