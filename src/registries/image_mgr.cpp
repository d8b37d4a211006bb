/*
 * Loads the fixed table of pictures and answers lookups over the result. CImageMgr::Init turns
 * each row into an entry, asking the platform for the picture and keeping the row's points and
 * scale beside it. Callers go from a key to a picture with ByKey, then hand that picture back for
 * its scale, key or points. Those three share one search, which compares references. Before Init
 * the list is empty, so every lookup gives its fallback value.
 */
#include "registries/image_mgr.h"

namespace {

struct ImageRow {
    const char* key;
    const char* path;
    int32_t points;
    float scale;
};

// Every picture of the game, in loading order: the failure lines and every lookup follow this order too.
constexpr ImageRow kImageTable[] = {
    {"gameTitle", "menu/kelpfrazzle50.png", 0, 1.0f},
    {"startGame", "menu/startGame30.png", 0, 1.0f},
    {"gameOptions", "menu/options30.png", 0, 1.0f},
    {"exit", "menu/exit30.png", 0, 1.0f},
    {"zuLatLogo", "menu/Vantorellworks30p44bx.png", 0, 1.0f},
    {"spaceship2", "germs/Ship2Grey.png", 30, 1.0f},
    {"bullet4", "germs/bullet4.png", 0, 1.0f},
    {"asteroid1", "germs/bacteriacellOval.jpg", 10, 0.13f},
    {"meteoroid1", "germs/bacteria3a.png", 10, 0.18f},
    {"vesta", "germs/bacteriaTS.jpg", 5, 0.18f},
    {"hVirus", "germs/hVirus.jpg", 15, 1.0f},
    {"opensuseLg", "germs/enterococcus.jpg", 5, 0.13f},
    {"redHat", "germs/cancerDividing.jpg", 15, 0.12f},
    {"sccm", "germs/extragonadal.jpg", 15, 0.13f},
    {"windowsCircle", "germs/tenticleVirus.jpg", 5, 0.33f},
    {"missle1", "germs/viral_cell_4_1.jpg", 20, 0.13f},
    {"Ship3GreyFighter1", "germs/Ship3GreyFighter1.png", 50, 0.5f},
    {"Bullet5", "germs/Bullet5.png", 0, 1.0f},
    {"particle1", "germs/particle1.png", 0, 1.0f},
    {"particle2", "germs/particle2.png", 0, 1.0f},
    {"bactVirusGrn", "germs/bacteria-virus-green.jpg", 15, 0.32f},
    {"bkgrndL1", "germs/bkgrnd1.jpg", 0, 1.0f},
};

// By identity, not by content: a null image therefore finds the first entry whose picture failed to load.
const CImageData* EntryHolding(const std::vector<CImageData>& images, const ImageRef& image) {
    for (const CImageData& entry : images) {
        if (entry.image == image) {
            // The pointer leads into the vector itself, so it holds only until the list is next
            // changed.
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace

ImageMissing& ImageMissing::Init(const std::string& text) {
    message = text;
    return *this;
}

CImageData& CImageData::Init(const std::string& key, const std::string& path, int32_t frames, int32_t points,
                             float scale) {
    this->key = key;
    this->path = path;
    image = LoadImageFile(path, frames, ImageFlagCenterPivot);
    this->points = points;
    this->scale = scale;
    // A missing picture is reported and start-up goes on: the entry keeps its values without a picture.
    try {
        if (!image) {
            throw ImageMissing().Init("Image '" + path + "' failed to load!");
        }
    } catch (const ImageMissing& missing) {
        PrintLine(missing.message);
    }
    return *this;
}

CImageMgr& CImageMgr::Init() {
    // Emptying first lets Init run again without doubling the entries; key references handed out
    // by KeyOf end here.
    images.clear();
    images.reserve(std::size(kImageTable));
    for (const ImageRow& row : kImageTable) {
        images.push_back(CImageData().Init(row.key, row.path, 1, row.points, row.scale));
    }
    return *this;
}

// Null has two meanings here: no entry has this key, or the entry is there but its picture did not
// load.
ImageRef CImageMgr::ByKey(const std::string& key) const {
    for (const CImageData& entry : images) {
        if (entry.key == key) {
            return entry.image;
        }
    }
    return nullptr;
}

// The picture of "asteroid1" gives 0.13. A null image gives 0 while every picture has loaded, but
// 0.18 if "vesta" is the only one that failed.
float CImageMgr::ScaleOf(const ImageRef& image) const {
    const CImageData* entry = EntryHolding(images, image);
    return entry ? entry->scale : 0.0f;
}

const std::string& CImageMgr::KeyOf(const ImageRef& image) const {
    // KeyOf returns a reference, so the empty text must outlive the call; a plain local would
    // leave the caller a dangling one.
    static const std::string noKey;
    const CImageData* entry = EntryHolding(images, image);
    return entry ? entry->key : noKey;
}

int32_t CImageMgr::PointsOf(const ImageRef& image) const {
    const CImageData* entry = EntryHolding(images, image);
    return entry ? entry->points : 0;
}
