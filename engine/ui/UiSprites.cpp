/*
 * Paints a fixed set of boxes, gradients and icons into one atlas texture and finds sprites by
 * name, falling back to picture files. Recipes lists the shapes as functions from a pixel to a
 * distance and a shade; Paint runs one over its cell, and TheAtlas places the cells and records a
 * sprite for each. Drawn searches that atlas, and Find tries Drawn before its own cache of loaded
 * pictures. The recipes, atlas and cache are built on first use and kept in statics, so the
 * returned sprite pointers stay valid while the program runs.
 */
#include "engine/ui/UiSprites.h"

#include "engine/core/Log.h"
#include "engine/ui/SpriteShapes.h"
#include "engine/ui/UiTexture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>

namespace {
using namespace SpriteShapes;

// A drawn sprite's look at one pixel: the shape's distance (alpha) and, inside it, how light it is
// (icons tint with the widget colour, so shading is grey rather than colour).
struct Sample {
    float distance;
    // Full white by default, so the widget's colour comes through unchanged when multiplied.
    float shade = 1;
};
using Painter = std::function<Sample(Vector2 p)>;

// How to draw one sprite. `paint` gets points in the cell's own pixels, measured from its lower
// left corner, so a recipe doesn't depend on where the atlas puts it.
struct Recipe {
    std::string_view name;
    int width, height;
    float border = 0; // all four sides, pixels
    bool roundEnds = false;
    Painter paint;
};

constexpr int Icon = 96;  // icon cell, pixels
constexpr int Cell = 64;  // box cell, pixels
constexpr int Gutter = 2; // transparent pixels between cells, so filtering never bleeds

constexpr Vector2 IconCentre{Icon / 2.0f, Icon / 2.0f};
constexpr Vector2 BoxCentre{Cell / 2.0f, Cell / 2.0f};

// `p` turned by `degrees` about the icon's centre (to draw one arrow four ways).
Vector2 Turn(Vector2 p, float degrees) {
    // Counter-clockwise for positive degrees, with y up. Turning the sampled point turns the drawn
    // shape the other way.
    const float a = degrees * Mathf::Deg2Rad, c = std::cos(a), s = std::sin(a);
    const Vector2 d = p - IconCentre;
    return IconCentre + Vector2{d.x * c - d.y * s, d.x * s + d.y * c};
}

float Chevron(Vector2 p) {
    // Two strokes meeting at the tip (62, 48), so the unturned chevron points right.
    return Union(Segment(p, {38, 22}, {62, 48}, 13), Segment(p, {62, 48}, {38, 74}, 13));
}

float BackArrow(Vector2 p) {
    const float shaft = Segment(p, {28, 48}, {72, 48}, 11);
    return Union(shaft, Union(Segment(p, {28, 48}, {48, 28}, 11), Segment(p, {28, 48}, {48, 68}, 11)));
}

float Lock(Vector2 p) {
    const float body = RoundedBox(p, {48, 36}, {27, 21}, 6);
    const float arch = Intersect(Ring(p, {48, 58}, 15, 9), -(p.y - 58)); // upper half only
    // The legs stand at x 48 - 15 and 48 + 15, under the ends of the arch, and run down to y 50,
    // below the body's top at 36 + 21 = 57, so lock and body join.
    const float legs = Union(Segment(p, {33, 58}, {33, 50}, 9), Segment(p, {63, 58}, {63, 50}, 9));
    const float keyhole = Union(Circle(p, {48, 40}, 5.5f), Segment(p, {48, 40}, {48, 28}, 5));
    return Subtract(Union(body, Union(arch, legs)), keyhole);
}

float Gear(Vector2 p) {
    float shape = Circle(p, IconCentre, 27);
    for (int k = 0; k < 8; ++k) {
        // Sampling at -45 * k degrees puts tooth k at +45 * k. The tooth box starts at x 48 + 30 -
        // 9 = 69, inside the disc's edge at 75, so no gap shows between them.
        const Vector2 q = Turn(p, -45.0f * static_cast<float>(k));
        shape = Union(shape, RoundedBox(q, {IconCentre.x + 30, IconCentre.y}, {9, 7.5f}, 2.5f));
    }
    return Subtract(shape, Circle(p, IconCentre, 11));
}

Sample Camera(Vector2 p) {
    const float body = Union(RoundedBox(p, {48, 42}, {36, 23}, 7), RoundedBox(p, {40, 66}, {13, 6}, 3));
    const float lens = Circle(p, {48, 42}, 15);
    // The hole of radius 15 around a disc of radius 9 leaves a clear ring. The darker shade covers
    // the whole hole but shows on the inner disc, the part of it that is drawn.
    const float shape = Union(Subtract(body, lens), Circle(p, {48, 42}, 9));
    return {shape, lens < 0 ? 0.75f : 1.0f};
}

float Reset(Vector2 p) {
    const float ring = Ring(p, IconCentre, 26, 10);
    const auto at = [](float degrees, float radius) {
        const float a = degrees * Mathf::Deg2Rad;
        return IconCentre + Vector2{std::cos(a), std::sin(a)} * radius;
    };
    // A wedge from 15 to 75 degrees. Its far side comes no nearer the centre than 70 * cos 30,
    // about 60, well outside the ring of radius 26, so it cuts right through the ring.
    const std::array<Vector2, 3> gap{IconCentre, at(15, 70), at(75, 70)};
    const float arc = Subtract(ring, Polygon(p, gap));
    // The head sits on the arc's upper end and points clockwise, into the gap.
    const Vector2 end = at(75, 26);
    // Taking the centre away leaves a direction of length 1, so the head's 16 and 15 below are
    // pixels.
    const Vector2 radial = at(75, 1) - IconCentre;
    const Vector2 along{radial.y, -radial.x};
    const std::array<Vector2, 3> head{end + along * 16, end + radial * 15, end - radial * 15};
    return Union(arc, Polygon(p, head));
}

Sample Coin(Vector2 p) {
    const float disc = Circle(p, IconCentre, 37);
    // The engraving changes the shade and leaves the distance to the disc, so it darkens the coin
    // without cutting holes in it.
    const float engraving = Union(Ring(p, IconCentre, 29, 4), RoundedBox(p, IconCentre, {5, 15}, 2.5f));
    return {disc, engraving < 0.5f ? 0.72f : 1.0f};
}

float Play(Vector2 p) {
    const std::array<Vector2, 3> corners{Vector2{34, 22}, Vector2{34, 74}, Vector2{76, 48}};
    return Polygon(p, corners);
}

float Pause(Vector2 p) {
    return Union(RoundedBox(p, {35, 48}, {9, 27}, 3), RoundedBox(p, {61, 48}, {9, 27}, 3));
}

float Check(Vector2 p) {
    return Union(Segment(p, {22, 50}, {41, 30}, 13), Segment(p, {41, 30}, {75, 67}, 13));
}

float Close(Vector2 p) {
    return Union(Segment(p, {28, 28}, {68, 68}, 12), Segment(p, {28, 68}, {68, 28}, 12));
}

// Light at the top, a little darker at the bottom: panels and buttons read as raised.
float TopLight(Vector2 p) {
    // Runs from about 0.86 at the bottom row to about 1 at the top; the middle, y 32, gives 0.93.
    return 0.86f + 0.14f * (p.y / Cell);
}

// The order matters: TheAtlas matches its places to this list by index, both when first painting
// and when refilling.
const std::vector<Recipe>& Recipes() {
    static const std::vector<Recipe> recipes = [] {
        // 31 of 32 pixels, which leaves a one-pixel rim in the cell for the soft edge.
        const Vector2 half{Cell / 2.0f - 1, Cell / 2.0f - 1};
        std::vector<Recipe> r;
        r.push_back({"White", 4, 4, 0, false, [](Vector2) { return Sample{-1}; }});
        r.push_back({"Box", Cell, Cell, 24, false, [half](Vector2 p) {
                         return Sample{RoundedBox(p, BoxCentre, half, 18), TopLight(p)};
                     }});
        r.push_back({"BoxFlat", Cell, Cell, 24, false,
                     [half](Vector2 p) { return Sample{RoundedBox(p, BoxCentre, half, 18)}; }});
        // The absolute value turns the filled box into a band 2 pixels to either side of its
        // contour. The contour is drawn in by 2, so the band's outer edge matches Box: 29 + 2 =
        // 31, corner radius 16 + 2 = 18.
        r.push_back({"BoxOutline", Cell, Cell, 24, false, [half](Vector2 p) {
                         return Sample{std::fabs(RoundedBox(p, BoxCentre, half - Vector2{2, 2}, 16)) - 2.0f};
                     }});
        // A corner radius equal to the half size makes the cell a circle, and borders of 32 on
        // each side take up all 64 pixels: the ends are the whole picture.
        r.push_back({"Pill", Cell, Cell, Cell / 2.0f, true, [half](Vector2 p) {
                         return Sample{RoundedBox(p, BoxCentre, half, half.x), TopLight(p)};
                     }});
        r.push_back({"Circle", Cell, Cell, 0, false,
                     [](Vector2 p) { return Sample{Circle(p, BoxCentre, Cell / 2.0f - 1)}; }});
        r.push_back({"Ring", Cell, Cell, 0, false,
                     [](Vector2 p) { return Sample{Ring(p, BoxCentre, Cell / 2.0f - 4, 5)}; }});
        // Gradients and the shadow carry their fade in alpha: a negative distance of -t gives coverage t.
        r.push_back(
            {"GradientVertical", 8, Cell, 0, false, [](Vector2 p) { return Sample{0.5f - p.y / Cell}; }});
        // The distance is lowest at the left, so this one is strongest there and fades to the
        // right; the vertical one is strongest at the top.
        r.push_back({"GradientHorizontal", Cell, 8, 0, false,
                     [](Vector2 p) { return Sample{0.5f - (1 - p.x / Cell)}; }});
        // The fade follows the square of t, so it thins out softly: the distance is -0.1 over the
        // small core, 0.35 at 13 pixels from it and 0.5 from 26 pixels on.
        r.push_back({"Shadow", Cell, Cell, 30, false, [](Vector2 p) {
                         const float d = RoundedBox(p, BoxCentre, {4, 4}, 2);
                         const float t = std::clamp(1 - d / 26, 0.0f, 1.0f);
                         return Sample{0.5f - 0.6f * t * t};
                     }});
        r.push_back({"IconArrowRight", Icon, Icon, 0, false, [](Vector2 p) { return Sample{Chevron(p)}; }});
        r.push_back(
            {"IconArrowLeft", Icon, Icon, 0, false, [](Vector2 p) { return Sample{Chevron(Turn(p, 180))}; }});
        // The pixel above the centre at (48, 72) samples the chevron at (72, 48), on its right
        // side, so the tip ends up on top.
        r.push_back(
            {"IconArrowUp", Icon, Icon, 0, false, [](Vector2 p) { return Sample{Chevron(Turn(p, -90))}; }});
        r.push_back(
            {"IconArrowDown", Icon, Icon, 0, false, [](Vector2 p) { return Sample{Chevron(Turn(p, 90))}; }});
        r.push_back({"IconBack", Icon, Icon, 0, false, [](Vector2 p) { return Sample{BackArrow(p)}; }});
        r.push_back({"IconLock", Icon, Icon, 0, false, [](Vector2 p) { return Sample{Lock(p)}; }});
        r.push_back({"IconGear", Icon, Icon, 0, false, [](Vector2 p) { return Sample{Gear(p)}; }});
        // Camera returns a whole Sample with its own shade, as Coin does, so it needs no wrapper;
        // the plain distances are wrapped with shade 1.
        r.push_back({"IconCamera", Icon, Icon, 0, false, Camera});
        r.push_back({"IconReset", Icon, Icon, 0, false, [](Vector2 p) { return Sample{Reset(p)}; }});
        r.push_back({"IconCoin", Icon, Icon, 0, false, Coin});
        r.push_back({"IconPlay", Icon, Icon, 0, false, [](Vector2 p) { return Sample{Play(p)}; }});
        r.push_back({"IconPause", Icon, Icon, 0, false, [](Vector2 p) { return Sample{Pause(p)}; }});
        r.push_back({"IconCheck", Icon, Icon, 0, false, [](Vector2 p) { return Sample{Check(p)}; }});
        r.push_back({"IconClose", Icon, Icon, 0, false, [](Vector2 p) { return Sample{Close(p)}; }});
        return r;
    }();
    return recipes;
}

// Owns the texture that its sprites point to, so the two must live and go together.
struct Atlas {
    std::unique_ptr<UiTexture> texture;
    std::vector<std::pair<std::string_view, UiSprite>> sprites;
};

void Paint(UiTexture& texture, int x0, int y0, const Recipe& recipe) {
    std::uint8_t* pixels = texture.pixels();
    for (int y = 0; y < recipe.height; ++y)
        for (int x = 0; x < recipe.width; ++x) {
            // Shapes are sampled at pixel centres, hence the half.
            const Sample s = recipe.paint({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            const auto shade = static_cast<std::uint8_t>(std::lround(255 * std::clamp(s.shade, 0.0f, 1.0f)));
            // Four bytes a pixel, rows counted from the bottom to agree with v up: three carry the
            // shade, the fourth the coverage.
            std::uint8_t* px = pixels + (static_cast<std::size_t>(y0 + y) * texture.width() + x0 + x) * 4;
            px[0] = px[1] = px[2] = shade;
            px[3] = static_cast<std::uint8_t>(std::lround(255 * Coverage(s.distance)));
        }
}

// Shelves filled left to right, bottom to top; the texture is as tall as the shelves need, so it holds
// no unused rows.
const Atlas& TheAtlas() {
    static const std::unique_ptr<Atlas> atlas = [] {
        struct Place {
            int x, y;
        };
        std::vector<Place> places;
        int x = Gutter, y = Gutter, shelf = 0;
        for (const Recipe& recipe : Recipes()) {
            // The test includes the gutter on the right, so the last cell of a shelf keeps its
            // margin to the texture's edge.
            if (x + recipe.width + Gutter > UiSprites::AtlasWidth) {
                x = Gutter;
                y += shelf + Gutter;
                shelf = 0;
            }
            places.push_back({x, y});
            // While the shelf has room, White lands at x 2, Box at 2 + 4 + 2 = 8 and BoxFlat at 8
            // + 64 + 2 = 74.
            x += recipe.width + Gutter;
            shelf = std::max(shelf, recipe.height);
        }
        // Rounded up to a multiple of 4 by integer division: 198 rows give 201 / 4 * 4 = 200.
        const int height = (y + shelf + Gutter + 3) / 4 * 4;

        auto made = std::make_unique<Atlas>();
        made->texture = std::make_unique<UiTexture>(UiSprites::AtlasWidth, height, UiTextureFormat::Rgba8);
        const float w = UiSprites::AtlasWidth, h = static_cast<float>(height);
        for (std::size_t i = 0; i < Recipes().size(); ++i) {
            const Recipe& recipe = Recipes()[i];
            const auto [px, py] = places[i];
            Paint(*made->texture, px, py, recipe);
            UiSprite sprite;
            sprite.texture = made->texture.get();
            // Half a pixel in from each side, so the edge texels are sampled whole.
            sprite.uv = Rect::MinMax((static_cast<float>(px) + 0.5f) / w, (static_cast<float>(py) + 0.5f) / h,
                                     (static_cast<float>(px + recipe.width) - 0.5f) / w,
                                     (static_cast<float>(py + recipe.height) - 0.5f) / h);
            // The full cell size, though the uv above spans one pixel less each way.
            sprite.size = {static_cast<float>(recipe.width), static_cast<float>(recipe.height)};
            std::fill(std::begin(sprite.border), std::end(sprite.border), recipe.border);
            sprite.roundEnds = recipe.roundEnds;
            made->sprites.emplace_back(recipe.name, sprite);
        }
        made->texture->MarkChanged();
        // Once uploaded, the back-end may drop the pixels: painting them again makes the same atlas.
        made->texture->SetRefill([places](UiTexture& texture) {
            for (std::size_t i = 0; i < Recipes().size(); ++i)
                Paint(texture, places[i].x, places[i].y, Recipes()[i]);
        });
        return made;
    }();
    return *atlas;
}

// A picture loaded from a file, with the texture its sprite points to.
struct Picture {
    std::unique_ptr<UiTexture> texture;
    UiSprite sprite;
};
} // namespace

namespace UiSprites {

// The first call paints the atlas. An unknown name gives null, which Find takes as a cue to look
// for a file.
const UiSprite* Drawn(std::string_view name) {
    for (const auto& [spriteName, sprite] : TheAtlas().sprites)
        if (spriteName == name) return &sprite;
    return nullptr;
}

// Drawn names win over a file of the same name. Null means there is no such regular file or it
// failed to load.
const UiSprite* Find(std::string_view name, const std::string& folder) {
    if (const UiSprite* drawn = Drawn(name)) return drawn;
    // Map nodes don't move when others are added, so sprite pointers handed out earlier stay
    // valid.
    static std::map<std::string, Picture, std::less<>> pictures;
    // Normalised so that different spellings of one path, such as "a/../b.png" and "b.png", share
    // an entry.
    const std::string path = (std::filesystem::path(folder) / name).lexically_normal().string();
    if (auto it = pictures.find(path); it != pictures.end()) return &it->second.sprite;
    std::error_code error;
    // With an error code the check doesn't throw on a file-system error; such a path counts as
    // having no file.
    if (!std::filesystem::is_regular_file(path, error)) return nullptr;
    auto texture = UiTexture::Load(path);
    if (!texture) return nullptr;
    // The entry is made after a successful load, so a failed picture isn't cached and is tried
    // again on the next call.
    Picture& picture = pictures[path];
    // The pointer and size are read before the move below empties `texture`; the texture itself
    // keeps its address. Borders and uv stay at their defaults: unsliced, whole picture.
    picture.sprite.texture = texture.get();
    picture.sprite.size = {static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    picture.texture = std::move(texture);
    return &picture.sprite;
}

// The span views a static list, so it outlives the call. It is read from the recipes and doesn't
// cause the atlas to be painted.
std::span<const std::string_view> DrawnNames() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> all;
        for (const Recipe& recipe : Recipes())
            all.push_back(recipe.name);
        return all;
    }();
    return names;
}

} // namespace UiSprites
