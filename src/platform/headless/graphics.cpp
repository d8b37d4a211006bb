// Graphics on the headless backend: pictures are really decoded; drawing is logged with its computed geometry.
#include "platform/graphics.h"

#include "platform/core/data_folder.h"
#include "platform/core/decode.h"
#include "platform/core/draw_state.h"
#include "platform/core/sprite_geometry.h"
#include "platform/headless/state.h"

using headless::CurrentState;
using headless::DrawCall;

namespace {

// Copies by index, so the corners keep the order of the quad.
std::array<headless::Point, 4> PointsOf(const Quad& quad) {
    std::array<headless::Point, 4> points{};
    for (size_t i = 0; i < quad.size(); ++i) {
        points[i] = {quad[i].x, quad[i].y};
    }
    return points;
}

// The empty braces zero every field without a default, so arguments that do not apply to a kind
// read as 0 or empty.
DrawCall NewCall(DrawCall::Kind kind, const std::array<float, 3>& color) {
    DrawCall call{};
    call.kind = kind;
    call.color = color;
    return call;
}

}  // namespace

ImageRef LoadImageFile(const std::string& path, int32_t frames, int32_t flags) {
    const auto picture = DecodeImageFile(DataPath(path));
    if (!picture) {
        return nullptr;
    }
    // A frame count below 1 is taken as 1. The division drops the remainder: a picture 100 wide in
    // 3 frames gives 33 each, and the last column belongs to none.
    const int32_t frameWidth = picture->width / (frames < 1 ? 1 : frames);
    // More frames than pixel columns would leave frames of width 0, so this counts as a failed
    // load.
    if (frameWidth < 1) {
        return nullptr;
    }
    const bool centred = (flags & ImageFlagCenterPivot) != 0;
    // The pivot is the middle of one frame, not of the whole strip: 16.5 for a frame 33 wide.
    const float pivotX = centred ? static_cast<float>(frameWidth) / 2.0f : 0.0f;
    const float pivotY = centred ? static_cast<float>(picture->height) / 2.0f : 0.0f;
    return std::make_shared<Image>(frameWidth, picture->height, pivotX, pivotY);
}

void ClearScreen(float red, float green, float blue) {
    // Logs the colour passed in; the current drawing colour is neither used nor changed.
    DrawCall call = NewCall(DrawCall::Kind::Clear, {red, green, blue});
    CurrentState().drawLog.push_back(call);
}

void DrawImageTransformed(const ImageRef& image, float x, float y, float rotation, float scaleX, float scaleY,
                          int32_t frame) {
    if (!image) {
        return;
    }
    DrawCall call = NewCall(DrawCall::Kind::Image, draw_state::Color());
    // Not an owning reference: the pointer is good for comparison, but may be followed only while
    // someone still holds the image.
    call.image = image.get();
    call.x = x;
    call.y = y;
    call.rotation = rotation;
    call.scaleX = scaleX;
    call.scaleY = scaleY;
    call.frame = frame;
    // The frame number is logged as given and plays no part in the corners, because all frames of
    // a picture share one size and pivot.
    call.corners = PointsOf(TransformedQuad(static_cast<float>(image->FrameWidth()),
                                            static_cast<float>(image->FrameHeight()), image->PivotX(),
                                            image->PivotY(), x, y, rotation, scaleX, scaleY));
    CurrentState().drawLog.push_back(call);
}

void FillRectangle(float x, float y, float width, float height) {
    DrawCall call = NewCall(DrawCall::Kind::Rectangle, draw_state::Color());
    call.x = x;
    call.y = y;
    call.width = width;
    call.height = height;
    call.corners = PointsOf(RectangleQuad(x, y, width, height));
    CurrentState().drawLog.push_back(call);
}

const Font* CurrentFont() {
    headless::State& state = CurrentState();
    if (!state.fontLoaded) {
        // Set before the attempt, so a font that fails to load is not tried again on every call.
        // SetDataFolder and Reset clear the flag.
        state.fontLoaded = true;
        if (auto loaded = LoadDefaultFont()) {
            state.font = loaded->metrics;
        }
    }
    // Points into the shared state, so the result must not be kept across SetDataFolder or Reset.
    return state.font ? &*state.font : nullptr;
}

void DrawTextAligned(const std::string& text, int32_t x, int32_t y, float alignX, float alignY) {
    const Font* font = CurrentFont();
    if (font == nullptr) {
        return;
    }
    // The line height is the same for every text, so an empty string will do to measure it.
    const TextOrigin origin = AlignText(font->MeasureWidth(text), font->MeasureHeight(""), x, y, alignX, alignY);
    DrawCall call = NewCall(DrawCall::Kind::Text, draw_state::Color());
    call.text = text;
    // x and y keep the anchor the caller asked for; left and top hold the corner after alignment.
    // Text 80 wide at x 100 with alignX 0.5 starts at 60.
    call.x = static_cast<float>(x);
    call.y = static_cast<float>(y);
    call.left = origin.left;
    call.top = origin.top;
    CurrentState().drawLog.push_back(call);
}

namespace headless {

const std::vector<DrawCall>& DrawLog() { return CurrentState().drawLog; }

}  // namespace headless
