// The CPU cost of one frame of rotated sprites through the sprite batch, and the GL draw calls it asks for.
// Each sprite takes the next of three pictures in turn, the worst order for texture changes. With the three
// pictures on one atlas page the frame goes out whole; on three separate textures every sprite would force a
// draw call of its own, which the second benchmark shows for comparison.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/sprite_geometry.h"
#include "platform/desktop/atlas_packer.h"
#include "platform/desktop/sprite_batch.h"

namespace {

struct Picture {
    float width;
    float height;
    TextureRegion region;
};

struct Sprite {
    float x, y, rotation, scale;
    size_t picture;
};

constexpr int32_t ScreenWidth = 1920;
constexpr int32_t ScreenHeight = 1080;

// Three pictures of the sizes the game uses: a small bullet, a ship, a large germ drawn small.
std::array<Picture, 3> PlacePictures(bool onePage) {
    const std::vector<AtlasPageSize> sizes = {{20, 40}, {96, 96}, {600, 560}};
    const AtlasPacking packing = AtlasPacker::Pack(sizes, 4096, 0);
    std::array<Picture, 3> pictures{};
    for (size_t i = 0; i < sizes.size(); ++i) {
        const AtlasPlacement& placed = packing.placements[i];
        const AtlasPageSize& page = packing.pages[static_cast<size_t>(placed.page)];
        const auto pageW = static_cast<float>(page.width);
        const auto pageH = static_cast<float>(page.height);
        TextureRegion region{onePage ? placed.page : static_cast<int32_t>(i), placed.x / pageW, placed.y / pageH,
                             (placed.x + sizes[i].width) / pageW, (placed.y + sizes[i].height) / pageH};
        pictures[i] = {static_cast<float>(sizes[i].width), static_cast<float>(sizes[i].height), region};
    }
    return pictures;
}

std::vector<Sprite> Scatter(int64_t count) {
    std::vector<Sprite> sprites;
    uint32_t seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / 16777216.0f;
    };
    const std::array<float, 3> scales = {1.0f, 1.0f, 0.12f};
    for (int64_t i = 0; i < count; ++i) {
        const size_t picture = static_cast<size_t>(i % 3);
        sprites.push_back({next() * ScreenWidth, next() * ScreenHeight, next() * 360.0f, scales[picture], picture});
    }
    return sprites;
}

void DrawFrames(benchmark::State& state, bool onePage) {
    const std::array<Picture, 3> pictures = PlacePictures(onePage);
    std::vector<Sprite> sprites = Scatter(state.range(0));
    int64_t quadsSubmitted = 0;
    SpriteBatch batch([&quadsSubmitted](int32_t, Sampling, const SpriteVertex* vertices, int32_t quads) {
        benchmark::DoNotOptimize(vertices);
        quadsSubmitted += quads;
    });
    const VertexColor white = VertexColorOf({255.0f, 255.0f, 255.0f});
    int32_t drawCalls = 0;
    for (auto _ : state) {
        batch.ResetSubmitCount();
        for (Sprite& sprite : sprites) {
            const Picture& picture = pictures[sprite.picture];
            batch.AddQuad(TransformedQuad(picture.width, picture.height, picture.width / 2.0f, picture.height / 2.0f,
                                          sprite.x, sprite.y, sprite.rotation, sprite.scale, sprite.scale),
                          picture.region, white, sprite.scale < 1.0f);
            sprite.rotation += 1.0f;   // the next frame turns every sprite a little further
        }
        batch.Flush();
        drawCalls = batch.SubmitCount();
    }
    state.counters["sprites"] = static_cast<double>(sprites.size());
    state.counters["draw_calls_per_frame"] = drawCalls;
    state.counters["sprites_per_second"] =
        benchmark::Counter(static_cast<double>(quadsSubmitted), benchmark::Counter::kIsRate);
}

void BM_RotatedSpritesAtlas(benchmark::State& state) { DrawFrames(state, true); }
void BM_RotatedSpritesSeparateTextures(benchmark::State& state) { DrawFrames(state, false); }

BENCHMARK(BM_RotatedSpritesAtlas)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RotatedSpritesSeparateTextures)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
