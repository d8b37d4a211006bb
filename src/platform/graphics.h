// The graphics side of the framework: pictures, the drawing colour, sprites, rectangles and text.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

// A loaded picture. Shared: everything that shows or tests a picture holds the same object.
class Image {
public:
    Image(int32_t frameWidth, int32_t frameHeight, float pivotX, float pivotY)
        : frameWidth_(frameWidth), frameHeight_(frameHeight), pivotX_(pivotX), pivotY_(pivotY) {}
    virtual ~Image() = default;
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    int32_t FrameWidth() const { return frameWidth_; }
    int32_t FrameHeight() const { return frameHeight_; }
    float PivotX() const { return pivotX_; }
    float PivotY() const { return pivotY_; }

private:
    int32_t frameWidth_;
    int32_t frameHeight_;
    float pivotX_;
    float pivotY_;
};
using ImageRef = std::shared_ptr<Image>;

constexpr int32_t ImageFlagCenterPivot = 1;

// A picture from the data folder (PNG or JPEG), cut into `frames` frames side by side; null when the file
// is missing or cannot be decoded.
ImageRef LoadImageFile(const std::string& path, int32_t frames, int32_t flags);

void ClearScreen(float red, float green, float blue);   // each 0 to 255

std::array<float, 3> GetDrawColor();                     // red, green, blue, each 0 to 255
void SetDrawColor(float red, float green, float blue);

// Draws a frame with its pivot on (x, y), turned anticlockwise by `rotation` degrees and scaled about the pivot.
// A null image draws nothing.
void DrawImageTransformed(const ImageRef& image, float x, float y, float rotation, float scaleX, float scaleY,
                          int32_t frame);

void FillRectangle(float x, float y, float width, float height);

// The framework's bitmap font: every character advances by the same width.
class Font {
public:
    Font(int32_t cellWidth, int32_t cellHeight) : cellWidth_(cellWidth), cellHeight_(cellHeight) {}
    float MeasureWidth(const std::string& text) const;    // the sum of the characters' advances
    float MeasureHeight(const std::string& text) const;   // the line height, for every text
    int32_t CellWidth() const { return cellWidth_; }
    int32_t CellHeight() const { return cellHeight_; }

private:
    int32_t cellWidth_;
    int32_t cellHeight_;
};

// The default font; null when its picture could not be loaded, and then text draws nothing.
const Font* CurrentFont();

// Draws text with its top-left corner at (x - width * alignX, y - lineHeight * alignY), truncated to whole pixels.
void DrawTextAligned(const std::string& text, int32_t x, int32_t y, float alignX, float alignY);
