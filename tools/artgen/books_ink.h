// Pen-and-ink pieces for the demo books' illustrations: black ink on white
// paper (the page makes the white transparent and tints the ink), hatching for
// shade, silhouettes for people and beasts, and a few pieces of scenery. The
// scenes themselves are in books_art1.cpp and books_art2.cpp.
#pragma once

#include "books_pose.h"
#include "canvas.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace ink {

using Pt = std::pair<float, float>;
using Path = std::vector<Pt>;

const Color PAPER = hex(0xffffff);
const Color BLACK = hex(0x14110e);

constexpr int ILL_W = 400, ILL_H = 500;

// Where a book's pictures are drawn: beside the data folder, for bookpack to
// put into the book's archive (they are not loose files of the data folder).
std::string bookArtPath(int book, const std::string& file);

Canvas sheet(int w = ILL_W, int h = ILL_H);
// The finished plate as it is printed: ink and paper in five tones. The edges
// stay smooth, and the fine hatching packs small enough for the book's archive.
Canvas pressed(const Canvas& c);
// The ruled border every illustration gets.
void border(Canvas& c);

// While one of these lives, hatching is drawn as a pen draws it (lines that
// drift, swell and break) and pines are engraved instead of solid; otherwise
// both are ruled and flat. A book's plates opt in, because the hand-drawn
// lines pack larger into its archive.
class HandDrawn {
  public:
    HandDrawn();
    ~HandDrawn();
    HandDrawn(const HandDrawn&) = delete;
    HandDrawn& operator=(const HandDrawn&) = delete;

  private:
    bool was_;
};
bool handDrawn();

// Parallel strokes at `angleDeg`, `spacing` apart and `weight` thick.
Paint hatch(float angleDeg, float spacing, float weight, Color ink = BLACK);
void hatchFill(Canvas& c, const Shape& s, float angleDeg, float spacing, float weight);
void crossHatch(Canvas& c, const Shape& s, float spacing, float weight);
// Hatching whose spacing opens up from `denseY` to `lightY`: a sky or a shadow.
void gradedHatch(Canvas& c, const Shape& s, float denseY, float lightY, float angleDeg);
void solid(Canvas& c, const Shape& s);
void blank(Canvas& c, const Shape& s); // paint paper over (for highlights)

Shape poly(const Path& p);
// A quadratic curve from a through control b to c.
Path curve(Pt a, Pt b, Pt c, int steps = 24);
// A line of slightly uneven weight, as a pen draws it.
void stroke(Canvas& c, const Path& p, float weight);
// Shakes a path by up to `amp` pixels.
Path jitter(const Path& p, float amp, uint32_t seed);
// A shape whose edge wanders by up to `amp` pixels (hand-drawn edges).
Shape wobbly(const Shape& s, float amp, float scale, uint32_t seed);

// Scenery.
// A ridge line from left to right; the body below it to `baseY` is hatched,
// darker on its right flank.
void mountain(Canvas& c, const Path& ridge, float baseY, uint32_t seed);
void pine(Canvas& c, float x, float baseY, float h);
void leafyTree(Canvas& c, float x, float baseY, float h, uint32_t seed);
void forestEdge(Canvas& c, float x0, float x1, float baseY, float h, uint32_t seed);
// Broken horizontal ripple strokes filling a band.
void water(Canvas& c, float x0, float y0, float x1, float y1, uint32_t seed);
// Paper-white drifting wash: fog that fades what is behind it.
void mist(Canvas& c, float x0, float y0, float x1, float y1, float strength, uint32_t seed);
void smoke(Canvas& c, float x, float y, float height, float lean, uint32_t seed);
void flame(Canvas& c, float x, float baseY, float h);
void moon(Canvas& c, float x, float y, float r);
void stars(Canvas& c, float x0, float y0, float x1, float y1, int count, uint32_t seed);
// A square tower with battlements and windows; `ruined` breaks its top.
void tower(Canvas& c, float x, float baseY, float w, float h, bool ruined, uint32_t seed);
void wallWithGate(Canvas& c, float x0, float x1, float baseY, float h);

// Scenery as an engraver cuts it (books_scenery.cpp).
// Irregular courses of dressed stone filling `area`, each stone outlined and
// shaded on its lower right.
void masonry(Canvas& c, const Shape& area, float course, uint32_t seed);
// Hatching that darkens `area` away from (cx, cy): clear within r0, crossed
// and dark by r1. Lamplight in a room, or the gloom at a plate's edges.
void vignette(Canvas& c, const Shape& area, float cx, float cy, float r0, float r1);
// Open ground from y0 (far) to y1 (near): broken strokes that grow bolder and
// wider apart as they come forward, with tufts of grass and stones.
void ground(Canvas& c, float x0, float y0, float x1, float y1, uint32_t seed);
void grassTuft(Canvas& c, float x, float y, float h, uint32_t seed);
// A heaped cloud `w` wide, its underside shaded.
void cloud(Canvas& c, float x, float y, float w, uint32_t seed);
// A boulder resting on `footY`, lit from the upper left.
void boulder(Canvas& c, float x, float footY, float w, float h, uint32_t seed);
// A dark old tree at the edge of the picture, leaning by `lean` (its crown may
// leave the frame): it sets the scene back behind it.
void framingTree(Canvas& c, float x, float baseY, float h, float lean, uint32_t seed);

// Landscape and buildings with form and light (books_scenery.cpp). The light
// falls from the upper left throughout: faces turned to it stay paper.
// A hill under `ridge` (left to right) down to `baseY`, hatched along its fall
// lines, thin and broken on the lit flank and dense on the shadowed one.
// `tone` 0..1: far hills are paler than near ones.
void hill(Canvas& c, const Path& ridge, float baseY, float tone, uint32_t seed);
// Bare rock filling `area`: fractured faces, ledges with shadow beneath. Its
// shade runs from `toneTop` to `toneBottom` (a crack lit from its floor).
void crag(Canvas& c, const Shape& area, float toneTop, float toneBottom, uint32_t seed);
// A column of smoke rising from (x, y), drifting by `lean`.
void plume(Canvas& c, float x, float y, float height, float lean, uint32_t seed);
// Fire as licking tongues `w` wide and up to `h` tall on `baseY`: outlined
// tongues and flickers, their glow left as paper, with sparks above.
void fire(Canvas& c, float x, float baseY, float w, float h, uint32_t seed);
// Still or running water from y0 to y1: ripples that widen and part as they
// come nearer, broken round `glintX` (a sun's path; < 0 for none).
void ripples(Canvas& c, float x0, float y0, float x1, float y1, float glintX, uint32_t seed);
// Mirrors what is drawn above `waterY` into the water below it, broken into
// ruled strips that waver and fade over `depth`.
void reflect(Canvas& c, float x0, float x1, float waterY, float depth, float strength,
             uint32_t seed);
// A broad-leaved tree: crown of leafy masses lit on the upper left.
void broadleaf(Canvas& c, float x, float baseY, float h, float tone, uint32_t seed);
// Buildings seen a little from the left, their right-hand sides in shade.
// A cottage `w` wide (gable end towards us), `d` deep and `h` to the eaves,
// under thatch or tiles.
void cottage(Canvas& c, float x, float baseY, float w, float d, float h, bool thatch,
             uint32_t seed);
// A square tower of dressed stone with battlements and slit windows; a ruined
// one ends in a broken top.
void keep(Canvas& c, float x, float baseY, float w, float d, float h, bool ruined, uint32_t seed);
// A round tower `r` in radius, with a cone of tiles or battlements on top.
void roundTower(Canvas& c, float x, float baseY, float r, float h, bool cone, uint32_t seed);

// People and beasts standing on `footY`, `h` tall (standing height, a
// kneeling or sitting figure is lower), drawn in pen (books_figure.cpp).
// facing +1 right, -1 left. A person is a posed skeleton (books_pose.h)
// dressed in cloth that hangs from it.
struct FigureLook {
    bool hood = true;
    bool mask = false;         // the Kindled's blank clay face
    bool cloakHatched = false; // the hero: drawn in line and hatching, not solid
    bool armRaised = false;    // with Stance::Auto: the lead arm held forward
    float bulk = 1.0f;         // width factor
    bool skirt = true;         // long robe; false for tunic and breeches
    Stance stance = Stance::Auto;
    Weapon weapon = Weapon::None; // drawn in the hands
    float weaponLen = 0;          // in head heights; 0 for the weapon's usual length
    int cloak = -1;               // a cloak from the shoulders: -1 with the hood, 0 no, 1 yes
    bool beard = false;
    bool armour = false; // plates over the tunic: soldiers
    bool old = false;    // grey hair, a stoop
    bool longHair = false;
    float tone = -1; // the clothes' ink, 0..1; < 0 for the look's own
    View view = View::ThreeQuarter; // turned to us, side on, or away (no face)
};
// Returns the point of the lead hand, the one nearer the way the figure faces
// (a lamp, a key, a torch; the weapon's grip unless the stance wields it in
// the near hand); `rearHand`, when given, gets the other.
Pt figure(Canvas& c, float x, float footY, float h, int facing, const FigureLook& look,
          Pt* rearHand = nullptr);
void sword(Canvas& c, Pt hand, float len, float angleDeg);
void spear(Canvas& c, Pt hand, float len, float angleDeg);

// Hounds and wolves (books_beasts.cpp). `s` is about the height at the head of
// a beast standing; its paws rest on footY (a leaping one is in the air above).
enum class BeastKind { Hound, Wolf }; // a lean short-coated hound; a wolf, ruffed and heavier
enum class BeastPose { Stand, Trot, Crouch, Leap, Snarl };
struct BeastLook {
    BeastKind kind = BeastKind::Hound;
    BeastPose pose = BeastPose::Stand;
    bool jawOpen = false;  // snarling or leaping beasts open their jaws anyway
    bool eyeShine = false; // eyes catching the light in the dark
    float shade = 0;       // darkens the whole coat: a beast in shadow
    uint32_t seed = 1;     // varies the fur strokes between beasts
};
void hound(Canvas& c, float x, float footY, float s, int facing,
           const BeastLook& look = BeastLook());
// A winged beast with its wings spread, centred at (x, y), `span` wide.
void gloamwing(Canvas& c, float x, float y, float span, int facing);
void bell(Canvas& c, float x, float y, float h, float tiltDeg);
// A flat boat or raft on the water line `y`.
void boat(Canvas& c, float x, float y, float len, bool raft);

// A clip-art drawing of openclipart-png (`file` relative to its png folder)
// as a pen-and-ink cut-out at most `w` x `h`: outlines and colour edges in
// ink, dark areas solid, middle tones hatched, light ones paper, so that it
// covers the scenery behind it. Empty when the drawing is not installed.
Canvas inkedClip(const std::string& file, int w, int h, bool flip = false);
// The outline of such a drawing as a shape, its feet (bottom centre) at
// (x, footY), for a silhouette that is to be engraved rather than filled black.
Shape clipShape(const std::string& file, int w, int h, float x, float footY, bool flip = false);
// Sets a cut-out with its feet (bottom centre) at (x, footY).
void place(Canvas& c, const Canvas& cut, float x, float footY);

} // namespace ink
