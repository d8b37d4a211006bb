#include "playfield/background_mgr.h"

#include <algorithm>

CTile& CTile::Init(int32_t newX, int32_t newY) {
    x = newX;
    y = newY;
    return *this;
}

void CBackGroundMgr::Create(int32_t newRows, int32_t newCols, const ImageRef& newImage) {
    // A background laid out with an absent picture changes nothing, like one laid out with no rows or columns.
    if (newRows < 1 || newCols < 1 || !newImage) {
        return;
    }
    rows = newRows;
    cols = newCols;
    image = newImage;
    tiles = AllocateTiles(rows, cols);
    const int32_t width = image->FrameWidth();
    const int32_t height = image->FrameHeight();
    // Row 0 starts one tile height above the screen, so a tile is ready to scroll in at the top.
    for (int32_t r = 0; r < rows; r++) {
        for (int32_t c = 0; c < cols; c++) {
            tiles[r][c].Init(width * c, height * (r - 1));
        }
    }
}

void CBackGroundMgr::Update() {
    if (tiles.empty()) {
        return;
    }
    const int32_t height = image->FrameHeight();
    for (std::vector<CTile>& row : tiles) {
        for (CTile& tile : row) {
            tile.y = tile.y + 1;
            // A wrapped tile goes to one tile height above the top whatever the other rows are doing, so the
            // rows drift apart after the first wrap; the game has always scrolled this way.
            if (tile.y > ScreenHeight()) {
                tile.y = -height;
            }
        }
    }
}

void CBackGroundMgr::Render() const {
    // The tiles are laid out and scrolled but never drawn: behind the entities the screen keeps its clear colour.
}

void CBackGroundMgr::Clear() { tiles.clear(); }

TileGrid CBackGroundMgr::AllocateTiles(int32_t newRows, int32_t newCols) {
    // A count below 0 gives an empty array rather than an impossible allocation.
    const auto rowCount = static_cast<size_t>(std::max(newRows, 0));
    const auto colCount = static_cast<size_t>(std::max(newCols, 0));
    return TileGrid(rowCount, std::vector<CTile>(colCount));
}
