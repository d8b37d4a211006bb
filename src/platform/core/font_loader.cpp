#include "platform/core/font_loader.h"

#include "platform/core/data_folder.h"
#include "platform/core/utf8.h"

std::optional<LoadedFont> LoadDefaultFont() {
    auto picture = DecodeImageFile(DataPath(DefaultFontFile));
    if (!picture || picture->width < FontCellCount || picture->width % FontCellCount != 0) {
        return std::nullopt;
    }
    const Font metrics(picture->width / FontCellCount, picture->height);
    return LoadedFont{metrics, std::move(*picture)};
}

float Font::MeasureWidth(const std::string& text) const {
    // Every character advances by one cell, whether the font has a picture for it or draws the blank cell.
    return static_cast<float>(CodePointCount(text)) * static_cast<float>(cellWidth_);
}

float Font::MeasureHeight(const std::string&) const {
    // Every cell is as tall as the line, so the tallest character of any text is the line height.
    return static_cast<float>(cellHeight_);
}
