/*
 * Checks the interface toolkit. Refreshing it from settings reopens the fonts and rebuilds the
 * shared button style. Image buttons get shaded hover and press images, and the main-menu button
 * is drawn as a plaque. Rendered words are cached per font, colour and text. The application's
 * settings become toolkit settings and a screen-sized skin. Fonts and surfaces are handed around
 * through shared pointers, so each case resets the holders it made before the fixture tears down.
 */
#include "ui/image.h"
#include "ui/text.h"
#include "ui/toolkit.h"
#include "ui/top_bar.h"
#include "ui_fixture.h"

namespace {

class ToolkitTest : public UiTest {
  protected:
    // Both font files are installed before any case runs, so the fonts opened by name further down
    // can be found.
    void SetUp() override {
        UiTest::SetUp();
        installFont("bluehigh.ttf");
        installFont("augie___.ttf");
    }
};

} // namespace

// Refreshes twice with different sizes. The style must follow the newly opened tip font, and a
// button captioned before the second refresh must still render its caption afterwards.
TEST_F(ToolkitTest, SettingsChangeReopensFontsAndRebuildsTheStyle) {
    ToolkitSettings s;
    s.tipDelayMs = 800;
    // Only the blue channel, 3, is checked below, to show the colour reaches the style unchanged.
    s.tipBackground = SDL_Color{1, 2, 3, 0};
    refreshToolkit(app(), s);
    ASSERT_TRUE(app().fonts.tip);
    EXPECT_EQ(app().buttonStyle.tipFont, app().fonts.tip);
    EXPECT_EQ(app().buttonStyle.tipDelayMs, 800);
    EXPECT_EQ(app().buttonStyle.tipBackground.b, 3);
    // Height at the default tip size, compared after the size is raised to 40.
    const int before = TTF_FontHeight(app().fonts.tip.get());

    // A button made before the change keeps working with its old caption font.
    Button b;
    // The caption is set with the text font opened by the first refresh, before that font is
    // replaced.
    setCaption(b, "Old", app().fonts.text, SDL_Color{0, 0, 0, 0}, 0, 0);
    s.fonts.tipSize = 40;
    s.fonts.textSize = 30;
    refreshToolkit(app(), s);
    EXPECT_GT(TTF_FontHeight(app().fonts.tip.get()), before);
    // Renders again with the font the button was given, not the one the second refresh put in
    // app().fonts.
    refreshCaption(b);
    EXPECT_TRUE(b.captionImage);

    releaseToolkit(app());
    EXPECT_FALSE(app().fonts.tip);
    EXPECT_FALSE(app().buttonStyle.tipFont);
    b = Button{}; // the last holder of the old font lets it go
}

// The image button loads quit.bmp, written just before in a flat grey of 100.
TEST_F(ToolkitTest, TopBarButtonsShadeTheirImages) {
    SDL_Surface* quit = filledSurface(20, 20, 100, 100, 100);
    saveImage(quit, "data/gui/quit.bmp");
    SDL_FreeSurface(quit);
    Button b;
    makeImageButton(b, "data/gui", "quit", 1.0, "Close Quillhaven");
    ASSERT_TRUE(b.stateImages[STATE_OVER]);
    // The unclickable state reuses the plain image rather than a shaded copy.
    EXPECT_EQ(b.stateImages[STATE_UNCLICKABLE].get(), b.stateImages[STATE_CLICKABLE].get());
    EXPECT_EQ(readPixel(b.stateImages[STATE_CLICKABLE].get(), 5, 5, nullptr).r, 100);
    // Hover moves each channel 30 % of the way to 255 and press 70 %, so 100 becomes 100 +
    // 155*30/100 = 146 and 100 + 155*70/100 = 208.
    EXPECT_EQ(readPixel(b.stateImages[STATE_OVER].get(), 5, 5, nullptr).r, 100 + 155 * 30 / 100);
    EXPECT_EQ(readPixel(b.stateImages[STATE_PRESSED].get(), 5, 5, nullptr).r, 100 + 155 * 70 / 100);
    EXPECT_EQ(b.tooltipText, "Close Quillhaven");

    FontPtr menu = shareFont(openFont("bluehigh", 30));
    Button m;
    // A tenth of the height 1024 is 102, which is capped to 96, so the plaque is 96 pixels wide.
    makeMainMenuButton(m, menu, SDL_Color{0, 0, 0, 0}, 1024);
    ASSERT_TRUE(m.stateImages[STATE_CLICKABLE]);
    EXPECT_EQ(m.stateImages[STATE_CLICKABLE]->w, 96); // a tenth of 1024, at most 96
    // Dark ink in the upper and lower halves: "Main" over "Menu".
    auto inkIn = [&](int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < 96; ++x)
                n += readPixel(m.stateImages[STATE_CLICKABLE].get(), x, y, nullptr).r < 100;
        return n;
    };
    // Rows 0 to 47 and rows 48 to 95 must each hold more than 20 ink pixels, so the caption takes
    // two lines.
    EXPECT_GT(inkIn(0, 48), 20);
    EXPECT_GT(inkIn(48, 96), 20);
    // A finished plaque, not a bare white box: rounded (clear) corners and a
    // tinted field between the words and the rim.
    Uint8 cornerAlpha = 255;
    // Only the alpha out-parameter matters here; a fully clear top-left pixel shows the corner is
    // rounded.
    readPixel(m.stateImages[STATE_CLICKABLE].get(), 0, 0, &cornerAlpha);
    EXPECT_EQ(cornerAlpha, 0);
    const SDL_Color field = readPixel(m.stateImages[STATE_CLICKABLE].get(), 12, 48, nullptr);
    EXPECT_FALSE(field.r == 255 && field.g == 255 && field.b == 255);
    m = Button{};
    menu.reset();
}

// The cache key combines font, text and colour. Repeating all three returns the same surface,
// while changing any one of them renders a new one.
TEST_F(ToolkitTest, WordImagesAreSharedPerFontColourAndText) {
    FontPtr font = shareFont(openFont("bluehigh", 20));
    FontPtr other = shareFont(openFont("bluehigh", 30));
    {
        WordImageCache cache;
        SDL_Color black{0, 0, 0, 0}, red{255, 0, 0, 0};
        SurfacePtr a = cache.get(font, "the", black);
        ASSERT_TRUE(a);
        EXPECT_EQ(cache.get(font, "the", black).get(), a.get());
        EXPECT_NE(cache.get(font, "the", red).get(), a.get());
        EXPECT_NE(cache.get(other, "the", black).get(), a.get());
        EXPECT_NE(cache.get(font, "The", black).get(), a.get());
        // Four distinct keys were asked for: the first one twice, then three variants of it.
        EXPECT_EQ(cache.size(), 4u);
        // Asking with a null font gives an empty pointer instead of a surface.
        EXPECT_FALSE(cache.get(nullptr, "the", black));
        cache.clear();
        EXPECT_EQ(a.use_count(), 1); // the page's copy outlives the cache
    }
    // The fonts are released only after the cache's scope has ended.
    font.reset();
    other.reset();
}

// toolkitSettingsFrom copies the tip delay, tip colour, font choices and skin names from the
// settings, and takes the scale and widths from the screen state.
TEST_F(ToolkitTest, SettingsOfTheApplicationDriveFontsColoursAndSkin) {
    app().settings.setDefaults();
    app().settings.tipDelay = 1234;
    app().settings.tipBgColor = RgbColor{10, 20, 30, 0};
    app().settings.button4 = "bluegel";
    app().screen.uiScale = 1.5f;
    ToolkitSettings s = toolkitSettingsFrom(app());
    EXPECT_EQ(s.tipDelayMs, 1234);
    EXPECT_EQ(s.tipBackground.g, 20);
    EXPECT_EQ(s.fonts.textSize, app().settings.textFontSize);
    EXPECT_EQ(s.fonts.tipFont, app().settings.tipFont);
    EXPECT_EQ(s.skin.button4, "bluegel");
    EXPECT_DOUBLE_EQ(s.skin.uiScale, 1.5);
    // The skin widths come from the 640-wide screen, and the page width is pageWidthPercent of
    // that width.
    EXPECT_EQ(s.skin.screenWidth, 640);
    EXPECT_EQ(s.skin.pageWidth, 640 * app().pageWidthPercent / 100);

    SDL_Surface* back = filledSurface(32, 24, 5, 6, 7);
    // The background's file name comes from skinFile, so loading finds this 32x24 image.
    saveImage(back, "data/skin/" + app().settings.skinFile + ".bmp");
    SDL_FreeSurface(back);
    loadToolkitImages(app());
    ASSERT_NE(app().screen.skin, nullptr);
    // The 32-pixel-wide file is stretched to the screen's width.
    EXPECT_EQ(app().screen.skin->w, 640);
    EXPECT_FALSE(app().skin.playBackground); // one copy, owned by the screen state
    EXPECT_EQ(app().buttonStyle.tipDelayMs, 1234);
    // The fixture frees the skin surface by hand, because the screen state holds it.
    SDL_FreeSurface(app().screen.skin);
    app().screen.skin = nullptr;
}
