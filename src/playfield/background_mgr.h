// The scrolling background: a grid of tiles laid out over the screen and scrolled down, but never drawn.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/platform.h"

class CTile {
public:
    CTile& Init(int32_t newX, int32_t newY);

    int32_t x = 0;
    int32_t y = 0;
};

using TileGrid = std::vector<std::vector<CTile>>;

class CBackGroundMgr {
public:
    void Create(int32_t newRows, int32_t newCols, const ImageRef& newImage);
    void Update();
    void Render() const;
    void Clear();
    static TileGrid AllocateTiles(int32_t newRows, int32_t newCols);

    int32_t rows = 0;
    int32_t cols = 0;
    ImageRef image;
    TileGrid tiles;
};
