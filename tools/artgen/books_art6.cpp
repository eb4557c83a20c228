// The pictures of demo book 6, "The Road to Dravenhold": its six plates, its
// title banner, its map and its two covers.
#include "books_cover.h"
#include "books_engrave.h"
#include "books_ink.h"
#include "kit.h"
#include "palette.h"
#include "registry.h"

#include <cmath>

using namespace ink;

namespace {

using cover::COVER_H;
using cover::COVER_W;

// A standing stone, hatched on its shadowed side, with a pale glow around it.
void standingStone(Canvas& c, float x, float baseY, float w, float h, uint32_t seed) {
    Shape stone = wobbly(polygon({{x - w / 2, baseY},
                                  {x - w * 0.45f, baseY - h * 0.8f},
                                  {x - w * 0.2f, baseY - h},
                                  {x + w * 0.3f, baseY - h * 0.95f},
                                  {x + w / 2, baseY}}),
                         2.5f, 20, seed);
    for (int i = 3; i >= 1; --i)
        c.strokeShape(inflate(stone, i * 5.0f), 0.5f, BLACK);
    blank(c, stone);
    hatchFill(c, intersect(stone, rectShape(x, baseY - h, w, h)), 75, 3.0f, 0.9f);
    for (int k = 0; k < 4; ++k)
        stroke(
            c,
            {{x - w * 0.3f, baseY - h * (0.3f + k * 0.15f)}, {x, baseY - h * (0.32f + k * 0.15f)}},
            0.8f);
    c.strokeShape(stone, 1.6f, BLACK);
}

// A milestone: a rounded block with a cut number.
void milestone(Canvas& c, float x, float baseY, float h) {
    Shape m = unite(rectShape(x - h * 0.3f, baseY - h * 0.75f, h * 0.6f, h * 0.75f),
                    ellipse(x, baseY - h * 0.75f, h * 0.3f, h * 0.25f));
    blank(c, m);
    hatchFill(c, intersect(m, rectShape(x + h * 0.05f, baseY - h, h, h)), 70, 2.4f, 0.8f);
    c.strokeShape(m, 1.5f, BLACK);
    stroke(c, {{x - h * 0.15f, baseY - h * 0.6f}, {x + h * 0.15f, baseY - h * 0.6f}}, 1.2f);
    stroke(c, {{x - h * 0.1f, baseY - h * 0.45f}, {x + h * 0.1f, baseY - h * 0.45f}}, 1.2f);
}

// The road dividing: one track from the foreground that forks into two,
// each narrowing to the horizon at `horizonY`; pale, with ruts.
void forkingRoad(Canvas& c, float horizonY) {
    Shape road = wobbly(poly({{140, 480},
                              {200, 350},
                              {70, horizonY},
                              {84, horizonY},
                              {222, 336},
                              {318, horizonY},
                              {330, horizonY},
                              {244, 350},
                              {300, 480}}),
                        2, 30, 603);
    blank(c, road);
    c.strokeShape(road, 1.3f, BLACK);
    for (int side : {-1, 1}) {
        stroke(
            c,
            curve({220.0f + side * 30, 478}, {222.0f + side * 12, 400}, {222.0f + side * 4, 345}),
            0.6f);
        stroke(c,
               curve({222.0f + side * 4, 340}, {side < 0 ? 150.0f : 280.0f, 290},
                     {side < 0 ? 80.0f : 322.0f, horizonY + 2}),
               0.5f);
    }
}

// 1. The milestone where the north road divides, the hero beside it.
Canvas roadDivides() {
    Canvas c = sheet();
    gradedHatch(c, rectShape(0, 0, ILL_W, 190), 0, 190, 0);
    cloud(c, 110, 50, 150, 604);
    cloud(c, 310, 90, 110, 605);
    mountain(c, {{0, 200}, {70, 150}, {130, 170}, {210, 110}, {290, 160}, {350, 140}, {400, 180}},
             230, 601);
    mist(c, 0, 170, ILL_W, 240, 0.6f, 602);
    // Heath on either side of the roads, bolder towards the viewer.
    ground(c, 0, 236, ILL_W, 490, 606);
    forkingRoad(c, 236);
    for (int i = 0; i < 3; ++i)
        pine(c, 60 + i * 24.0f, 270 + i * 6.0f, 50 - i * 8.0f);
    boulder(c, 110, 420, 56, 32, 607);
    grassTuft(c, 170, 335, 12, 608);
    grassTuft(c, 232, 332, 10, 609);
    framingTree(c, 18, 490, 360, 0.12f, 610);
    milestone(c, 200, 330, 50);
    // Greystar rests on a spear by the stone and weighs the two roads.
    FigureLook hero;
    hero.cloakHatched = true;
    hero.skirt = false;
    hero.stance = Stance::Staff;
    hero.weapon = Weapon::Spear;
    figure(c, 330, 470, 150, -1, hero);
    border(c);
    return c;
}

// 2. Dravenhold on its crag at dusk, the Lantern tower lit.
Canvas dravenholdAtDusk() {
    Canvas c = sheet();
    gradedHatch(c, rectShape(0, 0, ILL_W, 300), 0, 300, 0);
    moon(c, 320, 70, 22);
    stars(c, 20, 20, 380, 160, 40, 611);
    cloud(c, 90, 150, 140, 617);
    cloud(c, 330, 190, 100, 618);
    mountain(c, {{0, 380}, {60, 330}, {120, 300}, {260, 295}, {330, 320}, {400, 370}}, 500, 612);
    wallWithGate(c, 90, 300, 300, 50);
    tower(c, 200, 250, 34, 170, false, 613);
    blank(c, circle(200, 92, 7));
    for (int i = 1; i <= 3; ++i)
        c.strokeShape(outline(circle(200, 92, 7 + i * 6.0f), 0.4f), 0.6f, BLACK);
    tower(c, 130, 255, 26, 50, false, 614);
    tower(c, 270, 255, 26, 60, false, 615);
    water(c, 0, 470, ILL_W, 495, 616);
    border(c);
    return c;
}

// 3. Vorrel Ashgrave in the ring of the singing Lore-stones.
Canvas ashgraveInTheRing() {
    Canvas c = sheet();
    crossHatch(c, rectShape(0, 0, ILL_W, 330), 5.0f, 0.7f);
    standingStone(c, 60, 360, 60, 190, 621);
    standingStone(c, 345, 360, 60, 200, 622);
    standingStone(c, 140, 320, 40, 120, 623);
    standingStone(c, 265, 320, 40, 130, 624);
    blank(c, rectShape(0, 330, ILL_W, 170));
    ground(c, 0, 335, ILL_W, 490, 625);
    for (float x : {40.0f, 88.0f, 160.0f, 250.0f, 330.0f, 372.0f})
        grassTuft(c, x, x < 100 || x > 300 ? 362.0f : 322.0f, 14, static_cast<uint32_t>(x));
    boulder(c, 90, 450, 60, 30, 626);
    // Ashgrave in armour, his sword raised to strike.
    FigureLook kindled;
    kindled.mask = true;
    kindled.hood = false;
    kindled.bulk = 1.2f;
    kindled.armour = true;
    kindled.cloak = 1;
    kindled.skirt = false;
    kindled.stance = Stance::Strike;
    kindled.weapon = Weapon::Sword;
    figure(c, 205, 470, 230, -1, kindled);
    border(c);
    return c;
}

// 4. The iron mask on the table, a candle beside it.
Canvas maskOnTheTable() {
    Canvas c = sheet();
    // A stone-walled room, lit only by the candle.
    masonry(c, rectShape(0, 0, ILL_W, 320), 28, 641);
    Shape table = polygon({{0, 330}, {ILL_W, 300}, {ILL_W, 500}, {0, 500}});
    blank(c, table);
    hatchFill(c, table, 5, 6, 0.6f);
    stroke(c, {{0, 330}, {ILL_W, 300}}, 2.0f);
    Shape mask = ellipse(190, 360, 80, 50);
    blank(c, mask);
    hatchFill(c, intersect(mask, rectShape(190, 300, 90, 120)), 80, 2.4f, 0.9f);
    c.strokeShape(mask, 2.0f, BLACK);
    solid(c, ellipse(160, 350, 18, 7));
    solid(c, ellipse(220, 350, 18, 7));
    stroke(c, {{190, 372}, {190, 392}}, 1.4f);
    Shape candle = rectShape(320, 220, 22, 90);
    blank(c, candle);
    c.strokeShape(candle, 1.5f, BLACK);
    flame(c, 331, 220, 30);
    stroke(c, {{331, 220}, {331, 210}}, 1.0f);
    vignette(c, subtract(rectShape(0, 0, ILL_W, ILL_H), circle(331, 205, 22)), 300, 280, 110, 330);
    border(c);
    return c;
}

// 5. Wolves come out of the dusk of the Greyfell at a run; the hero has set
// his back against a rock.
Canvas wolvesAtNightfall() {
    Canvas c = sheet();
    gradedHatch(c, rectShape(0, 0, ILL_W, 300), 0, 300, 0);
    moon(c, 300, 72, 22);
    cloud(c, 150, 70, 150, 654);
    cloud(c, 330, 150, 100, 655);
    mountain(c, {{0, 250}, {120, 205}, {240, 232}, {400, 196}}, 320, 651);
    // The wood the wolves come out of, dark under its eaves.
    forestEdge(c, -20, 230, 330, 150, 656);
    Shape eaves = wobbly(polygon({{0, 230}, {200, 280}, {240, 340}, {0, 350}}), 8, 30, 657);
    vignette(c, intersect(eaves, rectShape(0, 0, 240, 350)), 240, 330, 40, 220);
    // Night heath: hatching darker towards the wood and the foreground.
    Shape heath = wobbly(
        polygon({{0, 335}, {140, 318}, {260, 326}, {400, 300}, {400, 500}, {0, 500}}), 6, 30, 652);
    blank(c, heath);
    engraveLines(c, heath, -6, 3.2f, [](float x, float y) {
        return 0.22f + 0.3f * (1 - x / ILL_W) * (1 - x / ILL_W) + (y - 320) / 600.0f;
    });
    c.strokeShape(heath, 1.2f, BLACK);
    for (int i = 0; i < 7; ++i)
        grassTuft(c, 30 + i * 58.0f, 470 + (i % 3) * 9.0f, 10 + (i % 2) * 6.0f, 658 + i);
    // The third wolf still in the trees, the second close behind the first.
    BeastLook far;
    far.kind = BeastKind::Wolf;
    far.pose = BeastPose::Trot;
    far.eyeShine = true;
    far.shade = 0.38f;
    far.seed = 3;
    hound(c, 50, 340, 52, 1, far);
    BeastLook second = far;
    second.shade = 0.18f;
    second.jawOpen = true;
    second.seed = 2;
    hound(c, 70, 392, 84, 1, second);
    Shape rock = wobbly(ellipse(340, 470, 90, 60), 6, 30, 653);
    blank(c, rock);
    hatchFill(c, rock, 60, 3, 0.8f);
    c.strokeShape(rock, 1.6f, BLACK);
    BeastLook first;
    first.kind = BeastKind::Wolf;
    first.pose = BeastPose::Leap;
    first.eyeShine = true;
    first.seed = 1;
    hound(c, 168, 480, 130, 1, first);
    FigureLook hero;
    hero.cloakHatched = true;
    hero.armRaised = true;
    Pt hand = figure(c, 310, 430, 130, -1, hero);
    sword(c, hand, 70, -130);
    border(c);
    return c;
}

// 6. The Bridge of Chains across the chasm under the tower.
Canvas bridgeOfChains() {
    Canvas c = sheet();
    solid(c, rectShape(0, 0, ILL_W, ILL_H));
    Shape left = wobbly(polygon({{0, 0}, {120, 0}, {110, 200}, {140, 260}, {90, 500}, {0, 500}}), 8,
                        30, 661);
    Shape right = wobbly(
        polygon({{290, 0}, {400, 0}, {400, 500}, {320, 500}, {280, 250}, {300, 220}}), 8, 30, 662);
    for (const Shape& cliff : {left, right}) {
        blank(c, cliff);
        hatchFill(c, cliff, 80, 3.2f, 1.0f);
        c.strokeShape(cliff, 1.8f, BLACK);
    }
    for (int k = 0; k < 2; ++k) {
        Path chain =
            curve({125, 235.0f + k * 14}, {205, 320.0f + k * 14}, {295, 228.0f + k * 14}, 30);
        for (size_t i = 0; i < chain.size(); ++i)
            c.strokeShape(outline(ellipse(chain[i].first, chain[i].second, 3.5f, 2.2f), 0.6f), 0.8f,
                          hex(0xffffff));
    }
    FigureLook hero;
    hero.cloakHatched = true;
    figure(c, 70, 262, 70, 1, hero);
    blank(c, circle(96, 215, 5));
    border(c);
    return c;
}

// The north road from Saltmarrow to Dravenhold.
Canvas mapOfTheNorthRoad(ArtContext& ctx) {
    Canvas d = sheet(600, 800);
    auto label = [&](const std::string& text, float x, float y, int size) {
        TextStyle s;
        s.fill = solid(BLACK);
        drawText(d, ctx.font(FONT_BOOK, size), text, x, y, 0, s);
    };
    tower(d, 300, 150, 26, 70, false, 671);
    wallWithGate(d, 240, 360, 160, 20);
    label("Dravenhold", 300, 40, 22);
    label("the Lantern Archive", 430, 100, 14);
    mountain(d, {{340, 420}, {400, 340}, {460, 360}, {520, 300}, {590, 400}}, 460, 672);
    label("The Greyfell", 470, 470, 18);
    Shape fen = wobbly(ellipse(170, 420, 120, 80), 10, 40, 673);
    d.strokeShape(fen, 1.2f, BLACK);
    for (int i = 0; i < 30; ++i)
        stroke(d,
               {{90.0f + (i * 37) % 160, 380.0f + (i * 23) % 80},
                {96.0f + (i * 37) % 160, 380.0f + (i * 23) % 80}},
               1.0f);
    label("The Marrowfen", 170, 520, 18);
    Path north = curve({300, 760}, {300, 500}, {300, 200}, 40);
    for (size_t i = 0; i + 1 < north.size(); i += 2)
        stroke(d, {north[i], north[i + 1]}, 1.6f);
    Path fenRoad = curve({300, 640}, {170, 470}, {300, 300}, 40);
    Path hillRoad = curve({300, 640}, {460, 470}, {300, 300}, 40);
    for (const Path& p : {fenRoad, hillRoad})
        for (size_t i = 0; i + 1 < p.size(); i += 2)
            stroke(d, {p[i], p[i + 1]}, 1.0f);
    for (int i = 0; i < 9; ++i)
        solid(d, circle(300 + 14 * std::cos(i * 0.7f), 290 + 8 * std::sin(i * 0.7f), 2));
    label("the Kesser stones", 410, 280, 14);
    tower(d, 290, 780, 30, 40, false, 674);
    label("Saltmarrow", 300, 700, 20);
    border(d);
    Canvas map(d.width(), d.height());
    paintParchment(map, 675, PARCHMENT, 0.6f, false);
    vignette(map, 0.5f, PARCHMENT_EDGE, 0.55f);
    for (int y = 0; y < map.height(); ++y)
        for (int x = 0; x < map.width(); ++x) {
            const Color& p = d.at(x, y);
            float dark = 1.0f - (p.r + p.g + p.b) / 3.0f;
            if (dark > 0.01f) map.blend(x, y, INK, dark);
        }
    return map.resized(d.width() * 3 / 4, d.height() * 3 / 4);
}

void lettering(ArtContext& ctx, Canvas& c, float titleY) {
    cover::lettering(ctx, c, "DRAVIC SERIES  -  BOOK 6", "The Road", "to Dravenhold", titleY);
}

// First cover: the city on its crag against a winter sunset.
Canvas cityAtSunset(ArtContext& ctx) {
    Canvas c(COVER_W, COVER_H);
    c.fill(linearGradient(
        0, 0, 0, COVER_H,
        {{0, hex(0x1a1e34)}, {0.45f, hex(0x7a4a52)}, {0.6f, hex(0xe0a060)}, {1, hex(0x20181a)}}));
    Canvas d = sheet(COVER_W, COVER_H);
    mountain(d, {{0, 470}, {80, 420}, {150, 380}, {290, 375}, {360, 410}, {420, 460}}, 600, 681);
    wallWithGate(d, 100, 330, 385, 60);
    tower(d, 215, 330, 40, 140, false, 682);
    tower(d, 140, 335, 30, 60, false, 683);
    tower(d, 300, 335, 30, 70, false, 684);
    for (int y = 0; y < COVER_H; ++y)
        for (int x = 0; x < COVER_W; ++x) {
            const Color& p = d.at(x, y);
            float dark = 1.0f - (p.r + p.g + p.b) / 3.0f;
            if (dark > 0.01f) c.blend(x, y, hex(0x0c0808), dark);
        }
    c.fillShape(circle(215, 205, 10), hex(0xffe6a0, 0.95f));
    c.fillShape(circle(215, 205, 28), hex(0xffd070, 0.25f));
    lettering(ctx, c, 60);
    vignette(c, 0.5f, hex(0x000000), 0.6f);
    return c;
}

// Second cover: a blue leather binding with the four Lore-stones in gold.
Canvas boundInBlue(ArtContext& ctx) {
    Canvas c(COVER_W, COVER_H);
    paintLeather(c, 691, hex(0x1c2a4a));
    Shape frame = outline(roundRect(24, 24, COVER_W - 48, COVER_H - 48, 8), 5);
    metalBar(c, frame, 0, COVER_H, GOLD);
    c.strokeShape(roundRect(36, 36, COVER_W - 72, COVER_H - 72, 6), 1.5f, GOLD);
    for (int dx : {1, -1})
        for (int dy : {1, -1})
            cornerOrnament(c, dx > 0 ? 44.0f : COVER_W - 44.0f, dy > 0 ? 44.0f : COVER_H - 44.0f,
                           36, dx, dy, GOLD);
    for (int i = 0; i < 4; ++i) {
        float x = 120 + i * 60.0f, h = i == 1 || i == 2 ? 150.0f : 120.0f;
        Shape stone = roundRect(x - 18, 330 - h, 36, h, 14);
        dropShadow(c, stone, 4, 3, 4, 0.6f);
        metalBar(c, stone, 330 - h, 330, GOLD);
    }
    c.strokeShape(outline(circle(210, 250, 140), 0.5f), 1.2f, withAlpha(GOLD_LIGHT, 0.5f));
    lettering(ctx, c, 400);
    return c;
}

} // namespace

ART_MODULE(bookSixPictures) {
    {
        HandDrawn pen;
        ctx.save(pressed(roadDivides()), bookArtPath(6, "ill1.png"));
        ctx.save(pressed(dravenholdAtDusk()), bookArtPath(6, "ill2.png"));
        ctx.save(pressed(ashgraveInTheRing()), bookArtPath(6, "ill3.png"));
        ctx.save(pressed(maskOnTheTable()), bookArtPath(6, "ill4.png"));
        ctx.save(pressed(wolvesAtNightfall()), bookArtPath(6, "ill5.png"));
        ctx.save(pressed(bridgeOfChains()), bookArtPath(6, "ill6.png"));
    }
    ctx.save(mapOfTheNorthRoad(ctx), bookArtPath(6, "map.png"));
    {
        Canvas banner = sheet(600, 120);
        const std::string title = "The Road to Dravenhold";
        int size = fittingSize(ctx.fontPath(FONT_DISPLAY), title, 540, 56);
        const Font& f = ctx.font(FONT_DISPLAY, size);
        TextStyle s;
        s.fill = solid(BLACK);
        drawText(banner, f, title, 300, (120 - f.lineHeight()) / 2.0f, 0, s);
        stroke(banner, {{20, 14}, {580, 14}}, 2.0f);
        stroke(banner, {{20, 106}, {580, 106}}, 2.0f);
        flourish(banner, 300, 14, 160, 2.5f, BLACK);
        flourish(banner, 300, 106, 160, 2.5f, BLACK);
        ctx.save(banner, bookArtPath(6, "title.png"));
    }
    ctx.save(cityAtSunset(ctx), "books/book6/covers/GS06a.png");
    ctx.save(boundInBlue(ctx), "books/book6/covers/GS06b.png");
}
