#include "platform/desktop/drawing.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/data_folder.h"
#include "platform/core/decode.h"
#include "platform/core/draw_state.h"
#include "platform/core/font_loader.h"
#include "platform/core/sprite_geometry.h"
#include "platform/core/utf8.h"
#include "platform/desktop/diagnostics.h"
#include "platform/desktop/gl_renderer.h"
#include "platform/desktop/sprite_batch.h"
#include "platform/desktop/texture_atlas.h"
#include "platform/graphics.h"

namespace {

// Large enough for every picture of this game and the font on one page (they take 2048 x 1584 with their
// borders), and no larger: the GL driver may hold every texel of a page in memory from the moment it exists,
// and clear them all.
constexpr int32_t SharedPageSide = 2048;

class DesktopImage : public Image {
public:
    DesktopImage(int32_t frameWidth, int32_t frameHeight, float pivotX, float pivotY, int32_t frames,
                 const AtlasEntry& entry)
        : Image(frameWidth, frameHeight, pivotX, pivotY), frames_(frames), entry_(entry) {}

    bool HasFrame(int32_t frame) const { return frame >= 0 && frame < frames_; }
    TextureRegion Frame(int32_t frame) const {
        const float step = (entry_.u1 - entry_.u0) / static_cast<float>(frames_);
        TextureRegion region = entry_;
        region.u0 = entry_.u0 + step * static_cast<float>(frame);
        region.u1 = region.u0 + step;
        return region;
    }

private:
    int32_t frames_;
    AtlasEntry entry_;
};

struct Drawing {
    GlRenderer renderer;
    std::unique_ptr<TextureAtlas> atlas;
    std::unique_ptr<SpriteBatch> batch;
    TextureRegion white;
    std::optional<Font> font;
    std::optional<DesktopImage> fontPicture;
};

std::unique_ptr<Drawing> gDrawing;

TextureRegion RegionOfWhiteTexel(const AtlasEntry& entry) {
    // The middle of the one-pixel picture: filtering there reads white whatever the neighbours are.
    const float u = (entry.u0 + entry.u1) / 2.0f;
    const float v = (entry.v0 + entry.v1) / 2.0f;
    return {entry.page, u, v, u, v};
}

void LoadFont(Drawing& drawing) {
    auto loaded = LoadDefaultFont();
    if (!loaded) {
        Diagnose(std::string("cannot load the font ") + DefaultFontFile + ": the game shows no text");
        return;
    }
    const auto entry = drawing.atlas->Add(loaded->picture);
    if (!entry) {
        return;
    }
    drawing.font = loaded->metrics;
    drawing.fontPicture.emplace(loaded->metrics.CellWidth(), loaded->metrics.CellHeight(), 0.0f, 0.0f,
                                FontCellCount, *entry);
}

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
    created->atlas = std::make_unique<TextureAtlas>(std::min<int32_t>(SharedPageSide, maxTextureSide), maxTextureSide);
    Drawing* drawing = created.get();
    created->batch = std::make_unique<SpriteBatch>(
        [drawing](int32_t page, Sampling sampling, const SpriteVertex* vertices, int32_t quads) {
            drawing->renderer.Draw(drawing->atlas->Texture(page), sampling, vertices, quads);
        });
    DecodedImage whitePixel{1, 1, {255, 255, 255, 255}};
    const auto whiteEntry = created->atlas->Add(whitePixel);
    if (!whiteEntry) {
        error = "the GL cannot hold a texture";
        return false;
    }
    created->white = RegionOfWhiteTexel(*whiteEntry);
    LoadFont(*created);
    gDrawing = std::move(created);
    return true;
}

void BeginFrame(int32_t framebufferWidth, int32_t framebufferHeight) {
    if (!gDrawing) {
        return;
    }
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
    gDrawing->atlas.reset();
    gDrawing->renderer.Release();
    gDrawing.reset();
}

}  // namespace drawing

ImageRef LoadImageFile(const std::string& path, int32_t frames, int32_t flags) {
    if (!gDrawing) {
        return nullptr;
    }
    const auto picture = DecodeImageFile(DataPath(path));
    if (!picture) {
        return nullptr;
    }
    const int32_t frameCount = frames < 1 ? 1 : frames;
    const int32_t frameWidth = picture->width / frameCount;
    if (frameWidth < 1) {
        return nullptr;
    }
    const auto entry = gDrawing->atlas->Add(*picture);
    if (!entry) {
        return nullptr;
    }
    // Only whole frames are drawn: a remainder of the width that makes no frame is left out.
    AtlasEntry frameArea = *entry;
    frameArea.u1 = entry->u0 + (entry->u1 - entry->u0) * static_cast<float>(frameWidth * frameCount) /
                                   static_cast<float>(picture->width);
    const bool centred = (flags & ImageFlagCenterPivot) != 0;
    const float pivotX = centred ? static_cast<float>(frameWidth) / 2.0f : 0.0f;
    const float pivotY = centred ? static_cast<float>(picture->height) / 2.0f : 0.0f;
    return std::make_shared<DesktopImage>(frameWidth, picture->height, pivotX, pivotY, frameCount, frameArea);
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
    const auto* picture = dynamic_cast<const DesktopImage*>(image.get());
    if (!gDrawing || picture == nullptr || !picture->HasFrame(frame)) {
        return;
    }
    const bool shrunk = std::fabs(scaleX) < 1.0f || std::fabs(scaleY) < 1.0f;
    AddQuad(TransformedQuad(static_cast<float>(picture->FrameWidth()), static_cast<float>(picture->FrameHeight()),
                            picture->PivotX(), picture->PivotY(), x, y, rotation, scaleX, scaleY),
            picture->Frame(frame), shrunk);
}

void FillRectangle(float x, float y, float width, float height) {
    if (!gDrawing) {
        return;
    }
    AddQuad(RectangleQuad(x, y, width, height), gDrawing->white);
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
    float left = static_cast<float>(origin.left);
    for (size_t at = 0; at < text.size();) {
        const char32_t character = NextCodePoint(text, at);
        AddQuad(RectangleQuad(left, static_cast<float>(origin.top), cellWidth, cellHeight),
                gDrawing->fontPicture->Frame(FontCellOf(character)));
        left += cellWidth;
    }
}
