// The generated data folder, read back through the framework's own loaders: every picture, the font and every
// sound the game names is there, in its format, at a size that works on screen, and the sounds do not clip.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/data_folder.h"
#include "platform/core/decode.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"

namespace {

std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint32_t Little(const std::vector<uint8_t>& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + i];
    return v;
}

// What a file's own header says about its colour channels: 4 for a PNG with alpha, 3 for a colour JPEG,
// 0 when it is neither.
int ChannelsInHeader(const std::vector<uint8_t>& b) {
    static const uint8_t png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (b.size() > 26 && std::equal(png, png + 8, b.begin())) return b[25] == 6 ? 4 : (b[25] == 2 ? 3 : 0);
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return 0;
    for (size_t at = 2; at + 9 < b.size() && b[at] == 0xFF;) {
        uint8_t marker = b[at + 1];
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) return b[at + 9];
        at += 2 + (static_cast<size_t>(b[at + 2]) << 8 | b[at + 3]);
    }
    return 0;
}

enum class Kind { Title, MenuItem, Badge, Ship, Fighter, Bolt, Enemy, Debris, Tile };

struct PictureCase {
    const char* path;
    float scale;   // as the game draws it
    Kind kind;
};

// The game's 22 pictures, in the order of its image table.
const PictureCase Pictures[] = {
    {"menu/kelpfrazzle50.png", 1.0f, Kind::Title},
    {"menu/startGame30.png", 1.0f, Kind::MenuItem},
    {"menu/options30.png", 1.0f, Kind::MenuItem},
    {"menu/exit30.png", 1.0f, Kind::MenuItem},
    {"menu/Vantorellworks30p44bx.png", 1.0f, Kind::Badge},
    {"germs/Ship2Grey.png", 1.0f, Kind::Ship},
    {"germs/bullet4.png", 1.0f, Kind::Bolt},
    {"germs/bacteriacellOval.jpg", 0.13f, Kind::Enemy},
    {"germs/bacteria3a.png", 0.18f, Kind::Enemy},
    {"germs/bacteriaTS.jpg", 0.18f, Kind::Enemy},
    {"germs/hVirus.jpg", 1.0f, Kind::Enemy},
    {"germs/enterococcus.jpg", 0.13f, Kind::Enemy},
    {"germs/cancerDividing.jpg", 0.12f, Kind::Enemy},
    {"germs/extragonadal.jpg", 0.13f, Kind::Enemy},
    {"germs/tenticleVirus.jpg", 0.33f, Kind::Enemy},
    {"germs/viral_cell_4_1.jpg", 0.13f, Kind::Enemy},
    {"germs/Ship3GreyFighter1.png", 0.5f, Kind::Fighter},
    {"germs/Bullet5.png", 1.0f, Kind::Bolt},
    {"germs/particle1.png", 1.0f, Kind::Debris},
    {"germs/particle2.png", 1.0f, Kind::Debris},
    {"germs/bacteria-virus-green.jpg", 0.32f, Kind::Enemy},
    {"germs/bkgrnd1.jpg", 1.0f, Kind::Tile},
};

const char* const Sounds[] = {"sounds/beep5.wav", "sounds/zap.wav", "sounds/playerExplode.wav", "sounds/beep2.wav",
                              "sounds/teleport.wav", "sounds/boink1.wav", "sounds/boink4.wav"};

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

struct Range {
    float low, high;
};

// On-screen size in pixels that each kind of picture must have (width, height).
std::pair<Range, Range> ScreenSize(Kind kind) {
    switch (kind) {
        case Kind::Title: return {{150, 600}, {45, 56}};
        case Kind::MenuItem: return {{30, 300}, {26, 34}};
        case Kind::Badge: return {{100, 400}, {40, 48}};
        case Kind::Ship: return {{50, 70}, {40, 80}};
        case Kind::Fighter: return {{45, 80}, {40, 80}};
        case Kind::Bolt: return {{3, 24}, {3, 24}};
        case Kind::Enemy: return {{40, 90}, {30, 90}};
        case Kind::Debris: return {{3, 16}, {3, 16}};
        case Kind::Tile: return {{64, 1024}, {64, 1024}};
    }
    return {};
}

class DataFolder : public testing::Test {
protected:
    void SetUp() override { headless::Reset(); }
    static DecodedImage Decoded(const std::string& path) {
        std::optional<DecodedImage> picture = DecodeImageFile(DataPath(path));
        if (!picture) ADD_FAILURE() << path << " does not decode";
        return picture ? *picture : DecodedImage{};
    }
};

TEST_F(DataFolder, EveryPictureLoadsInItsFormatAtAWorkableSize) {
    for (const PictureCase& c : Pictures) {
        SCOPED_TRACE(c.path);
        ImageRef image = LoadImageFile(c.path, 1, ImageFlagCenterPivot);
        ASSERT_NE(image, nullptr);
        // PNGs carry alpha; a JPEG cannot, so its subject is laid on black, the colour of the play field.
        EXPECT_EQ(ChannelsInHeader(ReadBytes(DataPath(c.path))), EndsWith(c.path, ".png") ? 4 : 3);
        auto [width, height] = ScreenSize(c.kind);
        float w = static_cast<float>(image->FrameWidth()) * c.scale, h = static_cast<float>(image->FrameHeight()) * c.scale;
        EXPECT_GE(w, width.low);
        EXPECT_LE(w, width.high);
        EXPECT_GE(h, height.low);
        EXPECT_LE(h, height.high);
    }
}

// The title outranks the menu items; the three items are set alike, so they are equally tall.
TEST_F(DataFolder, MenuPicturesAreTextOfOneSizeUnderALargerTitle) {
    ImageRef title = LoadImageFile("menu/kelpfrazzle50.png", 1, 0);
    ASSERT_NE(title, nullptr);
    for (const char* item : {"menu/startGame30.png", "menu/options30.png", "menu/exit30.png"}) {
        ImageRef picture = LoadImageFile(item, 1, 0);
        ASSERT_NE(picture, nullptr) << item;
        EXPECT_EQ(picture->FrameHeight(), 30) << item;
        EXPECT_GT(title->FrameHeight(), picture->FrameHeight()) << item;
        EXPECT_GT(title->FrameWidth(), picture->FrameWidth()) << item;
    }
}

// Sprites stand alone: nothing but transparency (PNG) or black (JPEG) along their edges.
TEST_F(DataFolder, SpritesAreCutOutWithNothingAlongTheirEdges) {
    for (const PictureCase& c : Pictures) {
        if (c.kind == Kind::Tile || c.kind == Kind::Badge) continue;
        SCOPED_TRACE(c.path);
        DecodedImage p = Decoded(c.path);
        int32_t worst = 0;
        for (int32_t y = 0; y < p.height; ++y) {
            for (int32_t x = 0; x < p.width; ++x) {
                if (x != 0 && y != 0 && x != p.width - 1 && y != p.height - 1) continue;
                const uint8_t* px = &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4];
                worst = std::max({worst, int32_t{px[0]}, int32_t{px[1]}, int32_t{px[2]}});
            }
        }
        EXPECT_LE(worst, 24);
    }
}

struct Subject {
    std::array<float, 3> meanColour{};   // 0 to 255, of the subject's pixels
    float darkest = 255, brightest = 0;  // luminance, 5th and 95th percentile
    int32_t pixels = 0;
};

// The pixels that belong to the subject: opaque enough, or (on a JPEG's black) bright enough.
Subject SubjectOf(const DecodedImage& p) {
    Subject s;
    std::vector<float> lum;
    for (size_t i = 0; i < p.rgba.size(); i += 4) {
        float a = p.rgba[i + 3];
        float r = p.rgba[i], g = p.rgba[i + 1], b = p.rgba[i + 2];
        if (a < 128 || std::max({r, g, b}) < 40) continue;
        float k = 255.0f / a;   // back from premultiplied
        s.meanColour[0] += r * k;
        s.meanColour[1] += g * k;
        s.meanColour[2] += b * k;
        lum.push_back((0.3f * r + 0.59f * g + 0.11f * b) * k);
    }
    s.pixels = static_cast<int32_t>(lum.size());
    if (lum.empty()) return s;
    for (float& m : s.meanColour) m /= static_cast<float>(lum.size());
    std::sort(lum.begin(), lum.end());
    s.darkest = lum[lum.size() / 20];
    s.brightest = lum[lum.size() * 19 / 20];
    return s;
}

// Each enemy fills a good part of its picture, is shaded rather than flat, and differs in colour from every
// other enemy, so a player tells them apart at a glance.
TEST_F(DataFolder, EnemiesAreShadedAndEachHasAColourOfItsOwn) {
    std::vector<std::pair<const char*, Subject>> enemies;
    for (const PictureCase& c : Pictures) {
        if (c.kind != Kind::Enemy) continue;
        SCOPED_TRACE(c.path);
        DecodedImage p = Decoded(c.path);
        Subject s = SubjectOf(p);
        EXPECT_GT(s.pixels, p.width * p.height / 8);
        EXPECT_GT(s.brightest - s.darkest, 50.0f);
        enemies.push_back({c.path, s});
    }
    ASSERT_EQ(enemies.size(), 10u);
    for (size_t i = 0; i < enemies.size(); ++i) {
        for (size_t j = i + 1; j < enemies.size(); ++j) {
            const auto& a = enemies[i].second.meanColour;
            const auto& b = enemies[j].second.meanColour;
            float distance = std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
            EXPECT_GT(distance, 25.0f) << enemies[i].first << " and " << enemies[j].first;
        }
    }
}

// Both craft point up: little of them at the top, their bulk (wings, engines) lower down. The fighter is
// turned round when drawn, so that it faces the player.
TEST_F(DataFolder, TheCraftPointUp) {
    for (const char* path : {"germs/Ship2Grey.png", "germs/Ship3GreyFighter1.png"}) {
        SCOPED_TRACE(path);
        DecodedImage p = Decoded(path);
        auto fullestRow = [&](int32_t from, int32_t to) {
            int32_t fullest = 0;
            for (int32_t y = from; y < to; ++y) {
                int32_t solid = 0;
                for (int32_t x = 0; x < p.width; ++x) solid += p.rgba[(static_cast<size_t>(y) * p.width + x) * 4 + 3] >= 128;
                fullest = std::max(fullest, solid);
            }
            return fullest;
        };
        EXPECT_LT(fullestRow(0, p.height / 8), fullestRow(p.height / 2, p.height) / 3);
    }
}

// The background tile repeats without a seam: its wrap-around edges differ no more than neighbouring rows and
// columns inside it do.
TEST_F(DataFolder, TheBackgroundTileIsSeamless) {
    DecodedImage p = Decoded("germs/bkgrnd1.jpg");
    ASSERT_GT(p.width, 0);
    auto at = [&](int32_t x, int32_t y, int c) { return static_cast<float>(p.rgba[(static_cast<size_t>(y) * p.width + x) * 4 + c]); };
    auto columnStep = [&](int32_t x0, int32_t x1) {
        float sum = 0;
        for (int32_t y = 0; y < p.height; ++y) {
            for (int c = 0; c < 3; ++c) sum += std::fabs(at(x0, y, c) - at(x1, y, c));
        }
        return sum / static_cast<float>(p.height);
    };
    auto rowStep = [&](int32_t y0, int32_t y1) {
        float sum = 0;
        for (int32_t x = 0; x < p.width; ++x) {
            for (int c = 0; c < 3; ++c) sum += std::fabs(at(x, y0, c) - at(x, y1, c));
        }
        return sum / static_cast<float>(p.width);
    };
    float inside = (columnStep(p.width / 2 - 1, p.width / 2) + rowStep(p.height / 2 - 1, p.height / 2)) * 0.5f;
    EXPECT_LE(columnStep(p.width - 1, 0), inside * 2.0f + 2.0f);
    EXPECT_LE(rowStep(p.height - 1, 0), inside * 2.0f + 2.0f);
}

// The font: 96 cells of 10 x 16, white on transparent, every printable character inked, no two alike.
TEST_F(DataFolder, TheFontIsARowOfNinetySixDistinctWhiteCells) {
    const Font* font = CurrentFont();
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->CellWidth(), 10);
    EXPECT_EQ(font->CellHeight(), 16);
    DecodedImage p = Decoded("vesk_font.png");
    ASSERT_EQ(p.width, 960);
    ASSERT_EQ(p.height, 16);
    EXPECT_EQ(ChannelsInHeader(ReadBytes(DataPath("vesk_font.png"))), 4);
    std::set<std::vector<uint8_t>> cells;
    for (int32_t cell = 0; cell < 96; ++cell) {
        std::vector<uint8_t> alpha;
        int32_t inked = 0;
        for (int32_t y = 0; y < 16; ++y) {
            for (int32_t x = 0; x < 10; ++x) {
                const uint8_t* px = &p.rgba[(static_cast<size_t>(y) * 960 + cell * 10 + x) * 4];
                // Premultiplied white: every channel equals the alpha.
                EXPECT_LE(std::abs(px[0] - px[3]) + std::abs(px[1] - px[3]) + std::abs(px[2] - px[3]), 3)
                    << "character " << 32 + cell;
                alpha.push_back(px[3]);
                inked += px[3] > 128 ? 1 : 0;
            }
        }
        char ch = static_cast<char>(32 + cell);
        if (ch == ' ') {
            EXPECT_EQ(inked, 0);
        } else if (cell < 95) {
            EXPECT_GE(inked, 2) << "character '" << ch << "'";
            EXPECT_TRUE(cells.insert(alpha).second) << "character '" << ch << "' looks like another";
        }
    }
}

struct Wave {
    uint16_t format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    std::vector<int16_t> samples;
};

// A small RIFF reader, so the test checks what the file itself declares.
std::optional<Wave> ReadWave(const std::vector<uint8_t>& b) {
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" || std::string(b.begin() + 8, b.begin() + 12) != "WAVE") {
        return std::nullopt;
    }
    Wave w;
    bool haveFormat = false, haveData = false;
    for (size_t at = 12; at + 8 <= b.size();) {
        std::string tag(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4);
        uint32_t size = Little(b, at + 4, 4);
        if (at + 8 + size > b.size()) return std::nullopt;
        if (tag == "fmt " && size >= 16) {
            w.format = static_cast<uint16_t>(Little(b, at + 8, 2));
            w.channels = static_cast<uint16_t>(Little(b, at + 10, 2));
            w.rate = Little(b, at + 12, 4);
            w.bits = static_cast<uint16_t>(Little(b, at + 22, 2));
            haveFormat = true;
        } else if (tag == "data") {
            for (uint32_t i = 0; i + 1 < size; i += 2) w.samples.push_back(static_cast<int16_t>(Little(b, at + 8 + i, 2)));
            haveData = true;
        }
        at += 8 + size + (size & 1);
    }
    return haveFormat && haveData ? std::optional<Wave>(w) : std::nullopt;
}

TEST_F(DataFolder, EverySoundIsCleanSixteenBitMonoPcm) {
    const int32_t nearZero = 32767 / 50;   // 2 % of full scale
    for (const char* path : Sounds) {
        SCOPED_TRACE(path);
        EXPECT_NE(LoadSoundFile(path), nullptr);
        std::optional<Wave> w = ReadWave(ReadBytes(DataPath(path)));
        ASSERT_TRUE(w.has_value());
        EXPECT_EQ(w->format, 1);
        EXPECT_EQ(w->channels, 1);
        EXPECT_EQ(w->rate, 44100u);
        EXPECT_EQ(w->bits, 16);
        ASSERT_GT(w->samples.size(), 2000u);
        int32_t peak = 0;
        for (int16_t s : w->samples) peak = std::max(peak, std::abs(int32_t{s}));
        EXPECT_LT(peak, 32767 * 95 / 100) << "clips or nearly";
        EXPECT_GT(peak, 32767 / 4) << "too quiet";
        // No click where it starts or stops.
        EXPECT_LE(std::abs(w->samples.front()), nearZero);
        EXPECT_LE(std::abs(w->samples.back()), nearZero);
    }
}

TEST_F(DataFolder, SoundLengthsSuitWhatTheySoundFor) {
    struct Case {
        const char* path;
        float shortest, longest;   // seconds
    };
    const Case cases[] = {
        {"sounds/beep2.wav", 0.02f, 0.2f},          // a menu click
        {"sounds/playerExplode.wav", 0.7f, 1.6f},   // about a second
        {"sounds/zap.wav", 0.08f, 0.5f},
        {"sounds/teleport.wav", 0.15f, 0.8f},
    };
    for (const Case& c : cases) {
        std::optional<Wave> w = ReadWave(ReadBytes(DataPath(c.path)));
        ASSERT_TRUE(w.has_value()) << c.path;
        float seconds = static_cast<float>(w->samples.size()) / 44100.0f;
        EXPECT_GE(seconds, c.shortest) << c.path;
        EXPECT_LE(seconds, c.longest) << c.path;
    }
}

// The fighter's engine loops: its last sample leads into its first as smoothly as any two neighbours inside.
TEST_F(DataFolder, TheEngineLoopHasNoSeam) {
    std::optional<Wave> w = ReadWave(ReadBytes(DataPath("sounds/beep5.wav")));
    ASSERT_TRUE(w.has_value());
    const std::vector<int16_t>& s = w->samples;
    const size_t n = s.size();
    ASSERT_GT(n, 4u);
    auto curve = [&](size_t i) {   // how far a sample leaves the straight line through its neighbours
        return std::abs(int32_t{s[(i + n - 1) % n]} - 2 * int32_t{s[i]} + int32_t{s[(i + 1) % n]});
    };
    int32_t roughest = 0;
    for (size_t i = 1; i + 1 < n; ++i) roughest = std::max(roughest, curve(i));
    EXPECT_LE(curve(0), roughest + 8);
    EXPECT_LE(curve(n - 1), roughest + 8);
}

// The generator is deterministic: run again, it writes exactly the same bytes.
TEST_F(DataFolder, GeneratingAgainGivesTheSameBytes) {
    namespace fs = std::filesystem;
    const fs::path generator = fs::path(ExecutableDataFolder()).parent_path() / "kf_datagen";
    ASSERT_TRUE(fs::exists(generator));
    char pattern[] = "/tmp/kf_datagen_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path fresh = fs::path(pattern) / "data";
    const std::string command = "'" + generator.string() + "' '" + fresh.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    int32_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fresh)) {
        if (!entry.is_regular_file()) continue;
        ++files;
        const fs::path relative = fs::relative(entry.path(), fresh);
        EXPECT_EQ(ReadBytes(entry.path().string()), ReadBytes(DataPath(relative.string()))) << relative;
    }
    EXPECT_EQ(files, 22 + 1 + 7);
    fs::remove_all(pattern);
}

}  // namespace
