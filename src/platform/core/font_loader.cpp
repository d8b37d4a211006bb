#include "platform/core/font_loader.h"

#include "platform/core/data_folder.h"
#include "platform/core/utf8.h"

std::optional<Font> FontOfPictureSize(int32_t width, int32_t height) {
    if (width < FontCellCount || width % FontCellCount != 0 || height <= 0) {
        return std::nullopt;
    }
    return Font(width / FontCellCount, height);
}

std::optional<LoadedFont> LoadDefaultFont() {
    auto picture = DecodeImageFile(DataPath(DefaultFontFile));
    const auto metrics = picture ? FontOfPictureSize(picture->width, picture->height) : std::nullopt;
    if (!metrics) {
        return std::nullopt;
    }
    return LoadedFont{*metrics, std::move(*picture)};
}

float Font::MeasureWidth(const std::string& text) const {
    // Every character advances by one cell, whether the font has a picture for it or draws the blank cell.
    return static_cast<float>(CodePointCount(text)) * static_cast<float>(cellWidth_);
}

float Font::MeasureHeight(const std::string&) const {
    // Every cell is as tall as the line, so the tallest character of any text is the line height.
    return static_cast<float>(cellHeight_);
}
