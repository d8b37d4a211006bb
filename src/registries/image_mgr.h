// The image registry: the game's one table of named pictures, loaded once at start-up.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"

// A picture that failed to load is absent (a null ImageRef). The one rule for an absent picture, which every
// user follows through the helpers below: it measures 0 x 0 with its pivot at (0, 0), so whatever shows it is
// never drawn (the framework draws nothing for it), never hit (no collision box), never clicked (no rectangle),
// worth no points and known by its own name when it goes (its registry lookups would answer for another entry:
// the first one whose picture failed), and a background laid out with it changes nothing.
inline int32_t FrameWidthOf(const ImageRef& image) { return image ? image->FrameWidth() : 0; }
inline int32_t FrameHeightOf(const ImageRef& image) { return image ? image->FrameHeight() : 0; }
inline float PivotXOf(const ImageRef& image) { return image ? image->PivotX() : 0.0f; }
inline float PivotYOf(const ImageRef& image) { return image ? image->PivotY() : 0.0f; }

// Raised and caught inside CImageData::Init only.
class ImageMissing {
public:
    ImageMissing& Init(const std::string& text);
    std::string message;
};

class CImageData {
public:
    CImageData& Init(const std::string& key, const std::string& path, int32_t frames, int32_t points, float scale);

    std::string key;
    std::string path;
    ImageRef image;
    float scale = 0.0f;
    int32_t points = 0;
};

class CImageMgr {
public:
    CImageMgr& Init();

    ImageRef ByKey(const std::string& key) const;
    float ScaleOf(const ImageRef& image) const;
    // The entry's own key, or an empty text when no entry holds the image.
    const std::string& KeyOf(const ImageRef& image) const;
    int32_t PointsOf(const ImageRef& image) const;

    std::vector<CImageData> images;
};
