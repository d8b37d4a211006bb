/*
 * Turns image, rectangle and text calls into textured quads, collects them in one batch and sends
 * them to the GL renderer when the batch is flushed. The shared state is gDrawing, set by a
 * successful Start and cleared by Stop; without it loading gives null and drawing does nothing. A
 * loaded picture first gets only a number from the atlas; its place on a page follows at the next
 * BeginFrame or at its first drawing. BeginFrame has to come before a frame's drawing and EndFrame
 * after it, because EndFrame sends out what the batch still holds.
 */
#include "platform/desktop/drawing.h"

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/data_folder.h"
#include "platform/core/draw_state.h"
#include "platform/core/font_loader.h"
#include "platform/core/sprite_geometry.h"
#include "platform/core/utf8.h"
#include "platform/desktop/diagnostics.h"
#include "platform/desktop/gl_renderer.h"
#include "platform/desktop/picture_prefetch.h"
#include "platform/desktop/sprite_batch.h"
#include "platform/desktop/texture_atlas.h"
#include "platform/graphics.h"

namespace {

// Holds no texels, only the picture's number in the atlas and how its width divides into frames.
// The constructor divides by frames, so that must be at least 1. A picture 100 wide with 3 frames
// has frames 33 wide, and usedWidth_ is 99 / 100 = 0.99.
class DesktopImage : public Image {
public:
    // Only whole frames are drawn: a remainder of the picture's width that makes no frame is left out.
    DesktopImage(int32_t pictureWidth, int32_t pictureHeight, int32_t frames, bool centred, int32_t atlasPicture)
        : Image(pictureWidth / frames, pictureHeight,
                centred ? static_cast<float>(pictureWidth / frames) / 2.0f : 0.0f,
                centred ? static_cast<float>(pictureHeight) / 2.0f : 0.0f),
          frames_(frames),
          usedWidth_(static_cast<float>(pictureWidth / frames * frames) / static_cast<float>(pictureWidth)),
          atlasPicture_(atlasPicture) {}

    int32_t AtlasPicture() const { return atlasPicture_; }
    bool HasFrame(int32_t frame) const { return frame >= 0 && frame < frames_; }
    // Frames lie side by side, so only u changes; the page and the v range stay the entry's. With
    // u from 0 to 0.5, usedWidth_ 0.99 and 3 frames, a step is 0.165 and frame 2 runs from 0.33 to
    // 0.495. The frame number is not checked here; HasFrame does that.
    TextureRegion Frame(const AtlasEntry& entry, int32_t frame) const {
        const float step = (entry.u1 - entry.u0) * usedWidth_ / static_cast<float>(frames_);
        TextureRegion region = entry;
        region.u0 = entry.u0 + step * static_cast<float>(frame);
        region.u1 = region.u0 + step;
        return region;
    }

private:
    int32_t frames_;
    float usedWidth_;   // the part of the picture's width the whole frames take
    int32_t atlasPicture_;
};

// The batch's callback keeps a raw pointer to this object, so it must stay at one address for as
// long as the batch exists.
struct Drawing {
    GlRenderer renderer;
    std::unique_ptr<TextureAtlas> atlas;
    std::unique_ptr<SpriteBatch> batch;
    int32_t white = 0;
    std::optional<Font> font;
    std::optional<DesktopImage> fontPicture;
};

// Null before Start succeeds and after Stop, which is what the public functions test.
std::unique_ptr<Drawing> gDrawing;

// A picture loaded since the frame began is placed when it is first drawn.
const AtlasEntry& EntryOf(int32_t atlasPicture) {
    // Null here means the picture still waits for a place. The number must be one that Add
    // returned.
    const AtlasEntry* entry = gDrawing->atlas->EntryOf(atlasPicture);
    if (entry == nullptr) {
        gDrawing->atlas->PlaceWaiting();
        entry = gDrawing->atlas->EntryOf(atlasPicture);
    }
    return *entry;
}

TextureRegion RegionOfWhiteTexel() {
    // The middle of the one-pixel picture: filtering there reads white whatever the neighbours are.
    const AtlasEntry& entry = EntryOf(gDrawing->white);
    const float u = (entry.u0 + entry.u1) / 2.0f;
    const float v = (entry.v0 + entry.v1) / 2.0f;
    // Both corners are the same point, so the whole quad reads a single spot and takes its colour
    // from the vertices alone.
    return {entry.page, u, v, u, v};
}

// A picture the atlas has no room for is not decoded at all.
std::optional<AtlasBlock> LoadBlock(const TextureAtlas& atlas, const std::string& path) {
    return picture_prefetch::Load(DataPath(path), [&atlas](int32_t width, int32_t height) {
        return atlas.HasRoomFor(width, height);
    });
}

// A missing font does not make Start fail. The font and fontPicture are set together at the end or
// not at all, so a caller that finds a font may use the picture without a test of its own.
void LoadFont(Drawing& drawing) {
    auto block = LoadBlock(*drawing.atlas, DefaultFontFile);
    const auto metrics = block ? FontOfPictureSize(block->pictureWidth, block->pictureHeight) : std::nullopt;
    if (!metrics) {
        Diagnose(std::string("cannot load the font ") + DefaultFontFile + ": the game shows no text");
        return;
    }
    // The size is read before the block is moved into the atlas.
    const int32_t width = block->pictureWidth;
    const int32_t height = block->pictureHeight;
    const auto atlasPicture = drawing.atlas->Add(std::move(*block));
    if (!atlasPicture) {
        return;
    }
    drawing.font = metrics;
    // The font picture is an image with one frame per character cell, so Frame finds a glyph as it
    // finds an animation frame.
    drawing.fontPicture.emplace(width, height, FontCellCount, false, *atlasPicture);
}

// The draw colour is read for each quad as it is added, so a later change of colour affects only
// later quads.
void AddQuad(const Quad& quad, const TextureRegion& region, bool shrunk = false) {
    gDrawing->batch->AddQuad(quad, region, VertexColorOf(draw_state::Color()), shrunk);
}

}  // namespace

namespace drawing {

bool Start(std::string& error) {
    auto created = std::make_unique<Drawing>();
    if (!created->renderer.Init(error)) {
        return false;
    }
    GLint maxTextureSide = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSide);
    created->atlas = std::make_unique<TextureAtlas>(maxTextureSide);
    // The callback captures the plain pointer because created is moved into gDrawing below; the
    // move leaves the Drawing itself where it is.
    Drawing* drawing = created.get();
    created->batch = std::make_unique<SpriteBatch>(
        [drawing](int32_t page, Sampling sampling, const SpriteVertex* vertices, int32_t quads) {
            drawing->renderer.Draw(drawing->atlas->Texture(page), sampling, vertices, quads);
        });
    const auto white = created->atlas->Add(*MakeAtlasBlock(DecodedImage{1, 1, {255, 255, 255, 255}}));
    if (!white) {
        error = "the GL cannot hold a texture";
        return false;
    }
    created->white = *white;
    LoadFont(*created);
    // Published last, so a Start that fails leaves gDrawing null and a following Stop does
    // nothing.
    gDrawing = std::move(created);
    return true;
}

void BeginFrame(int32_t framebufferWidth, int32_t framebufferHeight) {
    if (!gDrawing) {
        return;
    }
    // Everything loaded since the last frame is placed in one go, before the first quad needs it.
    gDrawing->atlas->PlaceWaiting();
    gDrawing->renderer.BeginFrame(framebufferWidth, framebufferHeight);
}

void EndFrame() {
    if (gDrawing) {
        gDrawing->batch->Flush();
    }
}

void Stop() {
    if (!gDrawing) {
        return;
    }
    // The atlas goes explicitly before the renderer, both while the context is still current.
    // Images the game still holds survive this, as they carry only a number.
    gDrawing->atlas.reset();
    gDrawing->renderer.Release();
    gDrawing.reset();
}

}  // namespace drawing

ImageRef LoadImageFile(const std::string& path, int32_t frames, int32_t flags) {
    if (!gDrawing) {
        return nullptr;
    }
    auto block = LoadBlock(*gDrawing->atlas, path);
    if (!block) {
        return nullptr;
    }
    const int32_t frameCount = frames < 1 ? 1 : frames;
    const int32_t width = block->pictureWidth;
    const int32_t height = block->pictureHeight;
    // Tested before Add, so a refused picture takes no room in the atlas. A picture 4 wide with 5
    // frames gives 4 / 5 = 0 and is refused.
    if (width / frameCount < 1) {
        return nullptr;
    }
    const auto atlasPicture = gDrawing->atlas->Add(std::move(*block));
    if (!atlasPicture) {
        return nullptr;
    }
    return std::make_shared<DesktopImage>(width, height, frameCount, (flags & ImageFlagCenterPivot) != 0,
                                          *atlasPicture);
}

void ClearScreen(float red, float green, float blue) {
    if (!gDrawing) {
        return;
    }
    // What was drawn before the clear must not land on top of it.
    gDrawing->batch->Flush();
    gDrawing->renderer.Clear(red, green, blue);
}

void DrawImageTransformed(const ImageRef& image, float x, float y, float rotation, float scaleX, float scaleY,
                          int32_t frame) {
    // A null image gives a null pointer here too, so one test covers both cases.
    const auto* picture = dynamic_cast<const DesktopImage*>(image.get());
    if (!gDrawing || picture == nullptr || !picture->HasFrame(frame)) {
        return;
    }
    // One shrunk axis is enough to ask for mipmaps. The sign only mirrors: -1 counts as full size,
    // -0.5 as shrunk.
    const bool shrunk = std::fabs(scaleX) < 1.0f || std::fabs(scaleY) < 1.0f;
    AddQuad(TransformedQuad(static_cast<float>(picture->FrameWidth()), static_cast<float>(picture->FrameHeight()),
                            picture->PivotX(), picture->PivotY(), x, y, rotation, scaleX, scaleY),
            picture->Frame(EntryOf(picture->AtlasPicture()), frame), shrunk);
}

void FillRectangle(float x, float y, float width, float height) {
    if (!gDrawing) {
        return;
    }
    AddQuad(RectangleQuad(x, y, width, height), RegionOfWhiteTexel());
}

const Font* CurrentFont() { return gDrawing && gDrawing->font ? &*gDrawing->font : nullptr; }

void DrawTextAligned(const std::string& text, int32_t x, int32_t y, float alignX, float alignY) {
    const Font* font = CurrentFont();
    if (font == nullptr) {
        return;
    }
    const TextOrigin origin = AlignText(font->MeasureWidth(text), font->MeasureHeight(""), x, y, alignX, alignY);
    const auto cellWidth = static_cast<float>(font->CellWidth());
    const auto cellHeight = static_cast<float>(font->CellHeight());
    const DesktopImage& cells = *gDrawing->fontPicture;
    const AtlasEntry& entry = EntryOf(cells.AtlasPicture());
    float left = static_cast<float>(origin.left);
    // NextCodePoint moves at past the bytes it read, so the loop needs no step of its own. Each
    // character, whatever it is, advances by one cell width on the same line.
    for (size_t at = 0; at < text.size();) {
        const char32_t character = NextCodePoint(text, at);
        AddQuad(RectangleQuad(left, static_cast<float>(origin.top), cellWidth, cellHeight),
                cells.Frame(entry, FontCellOf(character)));
        left += cellWidth;
    }
}
