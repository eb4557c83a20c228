// What every demo book's cover shares: its size and its gold lettering.
#pragma once

#include "registry.h"

#include <cstdint>
#include <string>

namespace cover {

constexpr int COVER_W = 420, COVER_H = 600;

// The series line at the top, the title over two lines from titleY (sized so
// that both lines fit), and a flourish at the foot; `bound` keeps them all
// inside the gold frame of a leather binding.
void lettering(ArtContext& ctx, Canvas& c, const std::string& series, const std::string& title1,
               const std::string& title2, float titleY, bool bound = false);

// Painting the front covers' scenes, far to near: each layer is a shape
// filled with a colour that the noise breaks up as a brush would, lit along
// the edges that face the scene's light.

// Land whose top edge wanders about baseY by up to `amp` (features `scale`
// wide), filling the cover below it.
Shape ridge(float baseY, float amp, float scale, uint32_t seed);
// Fills `s` with colours between `dark` and `light`, mottled by noise of
// feature size `scale` and streaked along `angleDeg` like brushwork.
void paintMass(Canvas& c, const Shape& s, Color dark, Color light, float scale, uint32_t seed,
               float angleDeg = 0);
// A band of light along the edge of `s` that faces (dx, dy), `width` deep.
void rimLight(Canvas& c, const Shape& s, float dx, float dy, float width, Color light);
// Soft light round (x, y), strongest at the middle.
void glow(Canvas& c, float x, float y, float r, Color colour);
// Drifting haze from y0 to y1: colour laid on thinly where the noise gathers.
void haze(Canvas& c, float y0, float y1, Color colour, float strength, uint32_t seed);
// A cloaked, hooded walker seen against the light, `h` tall, standing on
// footY and facing +1 right or -1 left; `billow` blows the cloak out behind.
Shape cloakedFigure(float x, float footY, float h, int facing, float billow, bool staff);

} // namespace cover
