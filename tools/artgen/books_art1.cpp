// The illustrations of demo book 1, "Fleeing the Ashen Keep": pen and ink,
// one scene per picture, in the order they appear in the book.
#include "books_engrave.h"
#include "books_ink.h"
#include "registry.h"

#include <cmath>

using namespace ink;

namespace {

void stoneWall(Canvas& c, float x0, float y0, float x1, float y1) {
    masonry(c, rectShape(x0, y0, x1 - x0, y1 - y0), 26, static_cast<uint32_t>(x0 + y1));
}

void darkSky(Canvas& c, float bottom) {
    gradedHatch(c, rectShape(0, 0, static_cast<float>(c.width()), bottom), 0, bottom, 0);
}

// 1. A zealot of the Kindled comes up the stair with a torch.
Canvas zealotOnStair() {
    Canvas c = sheet();
    stoneWall(c, 0, 0, ILL_W, ILL_H);
    for (int i = 0; i < 7; ++i) {
        float y = 470 - i * 34.0f, x = 400 - i * 30.0f;
        Shape step = poly({{x - 160, y}, {x, y - 6}, {x, y + 30}, {x - 160, y + 34}});
        blank(c, step);
        hatchFill(c, rectShape(x - 160, y + 14, 160, 20), 0, 2.2f, 1.3f);
        c.strokeShape(step, 1.8f, BLACK);
    }
    // Only the torch lights the stairwell.
    vignette(c, rectShape(0, 0, ILL_W, ILL_H), 270, 250, 70, 420);
    // Climbing, the blade drawn back to cut, the torch held out before him.
    FigureLook zealot;
    zealot.mask = true;
    zealot.stance = Stance::Strike;
    zealot.weapon = Weapon::Sword;
    zealot.weaponLen = 2.6f;
    Pt torch = figure(c, 215, 430, 270, -1, zealot);
    solid(c, segment(torch.first + 6, torch.second + 16, torch.first - 14, torch.second - 44, 5));
    flame(c, torch.first - 15, torch.second - 42, 40);
    // The dark jamb of the doorway we watch from.
    Shape jamb = wobbly(rectShape(0, 0, 38, ILL_H), 2, 30, 5);
    crossHatch(c, jamb, 2.6f, 1.2f);
    c.strokeShape(intersect(jamb, rectShape(0, 0, ILL_W, ILL_H)), 1.4f, BLACK);
    border(c);
    return c;
}

// 2. Master Oriel gives Greystar the Ember Key.
Canvas keeperAndKey() {
    Canvas c = sheet();
    stoneWall(c, 0, 0, ILL_W, 380);
    Shape window = unite(rectShape(160, 70, 80, 90), circle(200, 70, 40));
    blank(c, window);
    stars(c, 162, 32, 238, 158, 10, 21);
    moon(c, 215, 70, 14);
    c.strokeShape(window, 2.5f, BLACK);
    // Flagstones running back to the wall.
    Shape floor = rectShape(0, 380, ILL_W, 120);
    blank(c, floor);
    for (float y = 384; y < 500; y += 8 + (y - 380) * 0.25f)
        stroke(c, {{0, y}, {400, y}}, 0.7f + (y - 380) * 0.006f);
    for (float x = -400; x <= 800; x += 70)
        stroke(c, {{200 + (x - 200) * 0.3f, 380}, {x, 500}}, 0.8f);
    hatchFill(c, floor, 10, 3.0f, 0.5f);
    vignette(c, rectShape(0, 0, ILL_W, ILL_H), 150, 320, 70, 340);
    // The old master holds out the key; Greystar reaches to take it.
    FigureLook oriel;
    oriel.hood = false;
    oriel.bulk = 1.1f;
    oriel.old = true;
    oriel.longHair = true;
    oriel.cloak = 1;
    oriel.stance = Stance::Give;
    Pt give = figure(c, 110, 450, 280, 1, oriel);
    FigureLook hero;
    hero.cloakHatched = true;
    hero.skirt = false;
    hero.stance = Stance::Give;
    figure(c, 300, 455, 250, -1, hero);
    // The key, held out between them.
    float kx = give.first + 6, ky = give.second - 4;
    c.strokeShape(circle(kx + 18, ky, 10), 3.5f, BLACK);
    solid(c, segment(kx + 28, ky, kx + 72, ky, 5));
    solid(c, rectShape(kx + 60, ky, 5, 12));
    solid(c, rectShape(kx + 68, ky, 4, 9));
    // A lamp on the table.
    Shape table = rectShape(40, 330, 150, 8);
    blank(c, inflate(table, 1));
    hatchFill(c, table, 0, 2, 1.2f);
    c.strokeShape(table, 1, BLACK);
    solid(c, segment(60, 338, 60, 400, 4));
    solid(c, segment(170, 338, 170, 400, 4));
    solid(c, ellipse(150, 322, 12, 8));
    flame(c, 150, 314, 16);
    border(c);
    return c;
}

// 3. The forge: Gorran over Wenna at the anvil.
Canvas forge() {
    Canvas c = sheet();
    stoneWall(c, 0, 0, ILL_W, 420);
    Shape mouth = unite(rectShape(20, 200, 120, 150), circle(80, 200, 60));
    blank(c, mouth);
    for (int i = 0; i < 5; ++i)
        flame(c, 40 + i * 20.0f, 350, 60 + (i % 2) * 30.0f);
    c.strokeShape(mouth, 4, BLACK);
    Shape floor = rectShape(0, 420, ILL_W, 80);
    blank(c, floor);
    ground(c, 0, 420, ILL_W, 500, 3);
    // The fire is the only light: the smithy darkens away from it.
    vignette(c, rectShape(0, 0, ILL_W, ILL_H), 90, 290, 90, 380);
    // Gorran behind the anvil, his hammer high over it, the tongs in his
    // other hand on the iron; Wenna kneels at the anvil's foot, chained.
    FigureLook gorran;
    gorran.hood = false;
    gorran.bulk = 1.5f;
    gorran.beard = true;
    gorran.skirt = false;
    gorran.stance = Stance::Hammer;
    gorran.weapon = Weapon::Hammer;
    gorran.tone = 0.55f; // a leather apron
    Pt tongs = figure(c, 320, 440, 300, -1, gorran);
    Shape anvil = poly({{180, 360},
                        {330, 360},
                        {310, 385},
                        {280, 390},
                        {285, 430},
                        {225, 430},
                        {230, 390},
                        {200, 385}});
    blank(c, inflate(anvil, 2));
    engrave(c, anvil, 0.85f, 2.4f, 0.5f);
    c.strokeShape(anvil, 1.2f, BLACK);
    stroke(c, {tongs, {tongs.first - 22, 352}}, 2.6f);
    stroke(c, {{tongs.first + 4, tongs.second + 2}, {tongs.first - 14, 354}}, 2.2f);
    Shape iron = ellipse(tongs.first - 24, 354, 12, 4);
    blank(c, inflate(iron, 1));
    c.strokeShape(iron, 1.2f, BLACK);
    FigureLook wenna;
    wenna.hood = false;
    wenna.longHair = true;
    wenna.stance = Stance::Kneel;
    figure(c, 170, 440, 150, 1, wenna);
    Path chain = curve({175, 438}, {200, 452}, {250, 430}, 10);
    for (size_t i = 0; i < chain.size(); ++i)
        c.strokeShape(ellipse(chain[i].first, chain[i].second, 3.5f, 2.5f), 1.2f, BLACK);
    border(c);
    return c;
}

// 4. The Bridge of Chains over the fume-crack.
Canvas bridgeOfChains() {
    Canvas c = sheet();
    darkSky(c, 260);
    cloud(c, 120, 80, 150, 44);
    smoke(c, 330, 140, 120, 0.5f, 41);
    // The crack glows at its floor and darkens as it rises.
    Shape chasm = rectShape(60, 170, 280, 330);
    blank(c, chasm);
    engraveLines(c, chasm, 8, 3.2f,
                 [](float, float y) { return 0.75f - std::fabs(y - 330) / 260.0f; });
    Shape leftRock = wobbly(poly({{0, 160}, {70, 170}, {110, 260}, {95, 500}, {0, 500}}), 5, 40, 3);
    Shape rightRock =
        wobbly(poly({{400, 150}, {320, 175}, {290, 280}, {310, 500}, {400, 500}}), 5, 40, 4);
    for (const Shape& r : {leftRock, rightRock}) {
        blank(c, r);
        engrave(c, r, 0.62f, 3.2f, 0.5f);
        c.strokeShape(r, 2, BLACK);
    }
    for (float y : {230.0f, 300.0f, 380.0f}) {
        stroke(c, jitter({{12, y}, {50, y + 12}, {96, y + 6}}, 2, static_cast<uint32_t>(y)), 1.0f);
        stroke(c, jitter({{305, y + 10}, {350, y}, {392, y + 14}}, 2, static_cast<uint32_t>(y) + 1),
               1.0f);
    }
    for (int i = 0; i < 6; ++i)
        flame(c, 130 + i * 30.0f, 495, 40 + (i % 3) * 15.0f);
    Path upper = curve({95, 175}, {200, 215}, {315, 180}, 30);
    Path lower = curve({95, 200}, {200, 245}, {315, 205}, 30);
    for (size_t i = 0; i < upper.size(); ++i) {
        if (i == 13 || i == 14 || i == 15) continue; // the missing planks
        Shape plank =
            segment(upper[i].first, upper[i].second + 12, lower[i].first, lower[i].second, 4);
        blank(c, inflate(plank, 0.8f));
        solid(c, plank);
    }
    stroke(c, upper, 2.5f);
    stroke(c, lower, 2.5f);
    stroke(c, curve({95, 140}, {200, 185}, {315, 145}, 30), 2.0f);
    FigureLook hero;
    hero.cloakHatched = true;
    hero.skirt = false;
    hero.stance = Stance::Stride;
    figure(c, 160, 222, 80, 1, hero);
    border(c);
    return c;
}

// 5. Dawn on the slopes of Mount Cindral, the keep smoking behind.
Canvas slopesAtDawn() {
    Canvas c = sheet();
    Shape sun = circle(320, 120, 40);
    c.strokeShape(sun, 1.5f, BLACK);
    for (int i = 0; i < 12; ++i) {
        float a = i * 3.14159f / 11;
        solid(c, segment(320 + 50 * std::cos(a), 120 - 50 * std::sin(a), 320 + 75 * std::cos(a),
                         120 - 75 * std::sin(a), 1.2f));
    }
    cloud(c, 330, 175, 120, 51);
    cloud(c, 60, 60, 90, 52);
    mountain(c, {{-10, 330}, {60, 230}, {130, 110}, {170, 90}, {220, 130}, {300, 240}, {410, 300}},
             420, 5);
    tower(c, 150, 130, 40, 70, false, 6);
    tower(c, 190, 140, 26, 45, false, 7);
    smoke(c, 160, 60, 80, 1.2f, 8);
    forestEdge(c, 0, 410, 380, 50, 9);
    Shape land = rectShape(0, 380, ILL_W, 120);
    blank(c, land);
    ground(c, 0, 380, ILL_W, 500, 10);
    // The path Greystar climbs, and Greystar on it looking back at the keep.
    Shape path = poly({{250, 380}, {268, 380}, {200, 500}, {120, 500}});
    blank(c, path);
    stroke(c, {{250, 380}, {120, 500}}, 1.0f);
    stroke(c, {{268, 380}, {200, 500}}, 1.0f);
    boulder(c, 330, 470, 110, 70, 11);
    framingTree(c, 28, 500, 330, 0.05f, 12);
    // Greystar stops on the path to look back up at the keep.
    FigureLook hero;
    hero.cloakHatched = true;
    hero.skirt = false;
    hero.stance = Stance::Gaze;
    hero.view = View::ThreeQuarterBack; // over his shoulder, up at the keep
    figure(c, 200, 455, 110, -1, hero);
    border(c);
    return c;
}

// 6. The gloamwing drops on Greystar on the ridge.
Canvas gloamwingAttack() {
    Canvas c = sheet();
    gradedHatch(c, rectShape(0, 0, ILL_W, 330), 0, 330, -10);
    cloud(c, 100, 250, 170, 61);
    cloud(c, 330, 300, 130, 62);
    gloamwing(c, 255, 175, 290, -1);
    Shape ridge = wobbly(poly({{0, 380}, {150, 350}, {260, 370}, {400, 340}, {400, 500}, {0, 500}}),
                         4, 30, 12);
    blank(c, ridge);
    engraveLines(c, ridge, -8, 3.0f, [](float, float y) { return 0.25f + (y - 340) / 300.0f; });
    c.strokeShape(ridge, 2, BLACK);
    ground(c, 0, 390, ILL_W, 500, 13);
    boulder(c, 320, 430, 150, 75, 14);
    boulder(c, 40, 490, 120, 60, 15);
    // On guard, the blade up at the beast as it drops.
    FigureLook hero;
    hero.cloakHatched = true;
    hero.skirt = false;
    hero.stance = Stance::Guard;
    hero.weapon = Weapon::Sword;
    figure(c, 140, 380, 190, 1, hero);
    border(c);
    return c;
}

// 7. Maud Ferrow's hut in the green valley.
Canvas shepherdsHut() {
    Canvas c = sheet();
    cloud(c, 110, 70, 140, 71);
    cloud(c, 320, 95, 100, 72);
    mountain(c, {{-10, 200}, {100, 120}, {200, 170}, {300, 100}, {410, 180}}, 300, 13);
    forestEdge(c, 0, 400, 300, 36, 73);
    Shape valley = rectShape(0, 300, ILL_W, 200);
    blank(c, valley);
    ground(c, 0, 300, ILL_W, 500, 74);
    masonry(c, rectShape(150, 250, 140, 110), 16, 75);
    c.strokeShape(rectShape(150, 250, 140, 110), 2, BLACK);
    // A thatched roof: long straws combed down its slope.
    Shape roof = poly({{135, 255}, {220, 190}, {305, 255}});
    blank(c, roof);
    hatchFill(c, roof, 60, 2.6f, 1.1f);
    hatchFill(c, intersect(roof, rectShape(220, 180, 100, 80)), -60, 3.2f, 0.8f);
    stroke(c, jitter(curve({135, 257}, {220, 262}, {305, 257}, 16), 1.2f, 76), 2.2f);
    c.strokeShape(roof, 1.6f, BLACK);
    solid(c, rectShape(255, 200, 18, 35));
    smoke(c, 264, 190, 150, 0.8f, 14);
    solid(c, rectShape(200, 300, 34, 60));
    framingTree(c, 380, 500, 380, -0.08f, 77);
    FigureLook maud;
    maud.hood = false;
    maud.bulk = 0.9f;
    maud.old = true;
    maud.cloak = 1;
    maud.stance = Stance::Staff;
    maud.weapon = Weapon::Staff;
    figure(c, 100, 400, 130, 1, maud);
    BeastLook dog;
    dog.shade = 0.12f; // a darker coat than the sunlit grass
    hound(c, 302, 414, 80, -1, dog);
    border(c);
    return c;
}

// 8. Skarre the Houndmaster and his hounds in the forest.
Canvas houndmaster() {
    Canvas c = sheet();
    // The forest's depths are dark; the near trunks stand against them.
    gradedHatch(c, rectShape(0, 0, ILL_W, 350), 350, 0, 80);
    forestEdge(c, -10, 420, 300, 90, 81);
    mist(c, 0, 230, ILL_W, 320, 0.8f, 15);
    for (int i = 0; i < 5; ++i)
        pine(c, 20 + i * 92.0f, 345 + (i % 3) * 8.0f, 230 + (i % 2) * 60.0f);
    Shape clearing = rectShape(0, 340, ILL_W, 160);
    blank(c, clearing);
    ground(c, 0, 340, ILL_W, 500, 82);
    // The houndmaster drives in with his boar-spear levelled.
    FigureLook skarre;
    skarre.mask = true;
    skarre.hood = false;
    skarre.skirt = false;
    skarre.armour = true;
    skarre.cloak = 1;
    skarre.stance = Stance::Lunge;
    skarre.weapon = Weapon::Spear;
    skarre.weaponLen = 6.0f;
    figure(c, 190, 440, 260, 1, skarre);
    // Down on their bellies at his whistle, grinning; the third still
    // loping out of the trees.
    BeastLook lying;
    lying.pose = BeastPose::Crouch;
    lying.shade = 0.1f;
    hound(c, 58, 458, 108, 1, lying);
    BeastLook snarling = lying;
    snarling.pose = BeastPose::Snarl;
    snarling.seed = 2;
    hound(c, 330, 470, 105, -1, snarling);
    BeastLook loping;
    loping.pose = BeastPose::Trot;
    loping.shade = 0.1f;
    loping.seed = 3;
    hound(c, 305, 388, 68, -1, loping);
    border(c);
    return c;
}

// 9. Cinder Ford: the ferry-house, the rope and Brannoch on his barrel.
Canvas cinderFord() {
    Canvas c = sheet();
    cloud(c, 280, 90, 150, 91);
    cloud(c, 90, 120, 90, 92);
    forestEdge(c, 0, 400, 190, 50, 16);
    water(c, 20, 200, 390, 420, 17);
    stroke(c, curve({0, 230}, {200, 250}, {400, 225}), 1.5f);
    boat(c, 250, 300, 150, true);
    // The near bank.
    Shape bank = wobbly(poly({{0, 400}, {120, 410}, {400, 440}, {400, 500}, {0, 500}}), 3, 30, 93);
    blank(c, bank);
    ground(c, 0, 405, ILL_W, 500, 94);
    Shape house = rectShape(30, 330, 120, 90);
    blank(c, house);
    hatchFill(c, house, 90, 3, 0.9f);
    hatchFill(c, rectShape(100, 330, 50, 90), 90, 2, 1.2f);
    c.strokeShape(house, 2, BLACK);
    solid(c, rectShape(70, 370, 22, 50));
    Shape roof = poly({{15, 335}, {90, 285}, {165, 335}});
    blank(c, roof);
    hatchFill(c, roof, -60, 3, 1.0f);
    c.strokeShape(roof, 2, BLACK);
    Shape jetty = rectShape(140, 410, 200, 10);
    blank(c, inflate(jetty, 1));
    hatchFill(c, jetty, 0, 2, 1.2f);
    c.strokeShape(jetty, 1.2f, BLACK);
    for (float x = 150; x < 340; x += 40)
        solid(c, rectShape(x, 420, 5, 40));
    // The hooded traveller waits at the jetty's end, sitting on a bundle.
    Shape bundle = wobbly(ellipse(303, 404, 20, 13), 1.5f, 8, 96);
    blank(c, inflate(bundle, 1));
    engrave(c, bundle, 0.45f, 2.0f);
    c.strokeShape(bundle, 1, BLACK);
    stroke(c, curve({287, 398}, {303, 392}, {321, 400}, 8), 1.0f);
    FigureLook traveller;
    traveller.bulk = 0.9f;
    traveller.stance = Stance::Sit;
    figure(c, 305, 416, 78, -1, traveller);
    Shape barrel = ellipse(212, 398, 14, 12);
    blank(c, barrel);
    engrave(c, barrel, 0.5f, 2.0f);
    c.strokeShape(barrel, 1, BLACK);
    FigureLook brannoch;
    brannoch.hood = false;
    brannoch.bulk = 1.3f;
    brannoch.beard = true;
    brannoch.skirt = false;
    brannoch.stance = Stance::Sit;
    figure(c, 214, 412, 90, 1, brannoch);
    boulder(c, 360, 492, 90, 50, 95);
    for (float x : {300.0f, 318.0f, 392.0f})
        grassTuft(c, x, 494, 26, static_cast<uint32_t>(x));
    border(c);
    return c;
}

// 10. Morrac Vell and Greystar fight on the raft in mid-river.
Canvas fightOnRaft() {
    Canvas c = sheet();
    gradedHatch(c, rectShape(0, 0, ILL_W, 200), 0, 200, 5);
    cloud(c, 300, 120, 130, 101);
    forestEdge(c, 0, 400, 200, 40, 18);
    stroke(c, curve({0, 90}, {200, 120}, {400, 85}), 1.5f);
    water(c, 20, 210, 390, 480, 19);
    boat(c, 200, 360, 300, true);
    // Morrac low over his knife; Greystar's sword raised to cut.
    FigureLook morrac;
    morrac.hood = false;
    morrac.skirt = false;
    morrac.cloak = 1;
    morrac.stance = Stance::Crouch;
    morrac.weapon = Weapon::Knife;
    morrac.weaponLen = 1.1f;
    figure(c, 275, 352, 220, -1, morrac);
    FigureLook hero;
    hero.cloakHatched = true;
    hero.skirt = false;
    hero.stance = Stance::Strike;
    hero.weapon = Weapon::Sword;
    hero.weaponLen = 2.6f;
    figure(c, 130, 352, 200, 1, hero);
    border(c);
    return c;
}

// 11. Saltmarrow at sunset: the road to the chapter-house gate.
Canvas saltmarrowGate() {
    Canvas c = sheet();
    Shape sun = circle(200, 250, 60);
    c.strokeShape(sun, 1.2f, BLACK);
    hatchFill(c, rectShape(0, 0, ILL_W, 250), 0, 6, 0.6f);
    blank(c, circle(200, 250, 58));
    cloud(c, 90, 110, 120, 112);
    cloud(c, 320, 150, 110, 113);
    wallWithGate(c, 40, 360, 300, 110);
    masonry(c, rectShape(40, 190, 320, 110), 14, 114);
    c.strokeShape(rectShape(40, 190, 320, 110), 1.6f, BLACK);
    solid(c, unite(rectShape(172, 240, 56, 60), circle(200, 240, 28)));
    tower(c, 80, 300, 60, 170, false, 22);
    tower(c, 320, 300, 60, 150, false, 23);
    Shape road = poly({{170, 300}, {230, 300}, {330, 500}, {70, 500}});
    ground(c, 0, 300, ILL_W, 500, 111);
    blank(c, road);
    for (float y = 310; y < 500; y += 10 + (y - 300) * 0.12f)
        stroke(c, {{200 - (y - 300) * 0.5f + 12, y}, {200 + (y - 300) * 0.5f - 12, y}},
               0.4f + (y - 300) * 0.004f);
    stroke(c, {{170, 300}, {70, 500}}, 1.4f);
    stroke(c, {{230, 300}, {330, 500}}, 1.4f);
    FigureLook hero;
    hero.cloakHatched = true;
    hero.skirt = false;
    hero.stance = Stance::Stride;
    hero.view = View::Back; // walking away from us up the road to the gate
    figure(c, 205, 420, 110, -1, hero);
    border(c);
    return c;
}

} // namespace

ART_MODULE(bookOneIllustrations) {
    HandDrawn pen;
    ctx.save(pressed(zealotOnStair()), bookArtPath(1, "ill1.png"));
    ctx.save(pressed(keeperAndKey()), bookArtPath(1, "ill2.png"));
    ctx.save(pressed(forge()), bookArtPath(1, "ill3.png"));
    ctx.save(pressed(bridgeOfChains()), bookArtPath(1, "ill4.png"));
    ctx.save(pressed(slopesAtDawn()), bookArtPath(1, "ill5.png"));
    ctx.save(pressed(gloamwingAttack()), bookArtPath(1, "ill6.png"));
    ctx.save(pressed(shepherdsHut()), bookArtPath(1, "ill7.png"));
    ctx.save(pressed(houndmaster()), bookArtPath(1, "ill8.png"));
    ctx.save(pressed(cinderFord()), bookArtPath(1, "ill9.png"));
    ctx.save(pressed(fightOnRaft()), bookArtPath(1, "ill10.png"));
    ctx.save(pressed(saltmarrowGate()), bookArtPath(1, "ill11.png"));
}
