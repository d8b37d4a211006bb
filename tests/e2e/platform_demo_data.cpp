// Writes the demo's data folder: pictures whose every pixel the test can predict, a font of 96 cells in which
// 'A' is a full block, 'B' a left half block and every other character blank, and a short tone.
#include <stb/stb_image_write.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Pixels = std::vector<uint8_t>;

// Rows lie one after another with 4 bytes a pixel, so the width is needed to find a row. Nothing
// checks the position: x must stay below the width and y below the height.
void Set(Pixels& pixels, int width, int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
    p[0] = r;
    p[1] = g;
    p[2] = b;
    p[3] = a;
}

bool WritePng(const std::string& path, int width, int height, const Pixels& pixels) {
    return stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4) != 0;
}

// Columns 0 to 31 are red and 32 to 63 green, so a quarter turn or an enlargement can be told from
// the colours alone.
bool WriteHalves(const std::string& path) {
    constexpr int W = 64, H = 32;
    Pixels pixels(W * H * 4);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            if (x < W / 2) {
                Set(pixels, W, x, y, 255, 0, 0, 255);
            } else {
                Set(pixels, W, x, y, 0, 255, 0, 255);
            }
        }
    }
    return WritePng(path, W, H, pixels);
}

// Direct neighbours always differ. Drawn much smaller, the picture turns an even grey if texels
// are averaged, but shows black and white pixels if single ones are picked.
bool WriteChecker(const std::string& path) {
    constexpr int S = 256;
    Pixels pixels(S * S * 4);
    for (int y = 0; y < S; ++y) {
        for (int x = 0; x < S; ++x) {
            const uint8_t v = (x + y) % 2 == 0 ? 255 : 0;
            Set(pixels, S, x, y, v, v, v, 255);
        }
    }
    return WritePng(path, S, S, pixels);
}

bool WriteFont(const std::string& path) {
    constexpr int CellW = 8, CellH = 16, Cells = 96;
    constexpr int W = CellW * Cells;
    // Zero alpha everywhere makes each cell blank until it is filled.
    Pixels pixels(W * CellH * 4, 0);
    const auto fill = [&](char character, int width) {
        // The first cell belongs to character 32, the space. 'A' is 65, so its cell is number 33
        // and starts at column 264; 'B' starts at 272 and fills only columns 272 to 275.
        const int left = (character - 32) * CellW;
        for (int y = 0; y < CellH; ++y) {
            for (int x = 0; x < width; ++x) {
                Set(pixels, W, left + x, y, 255, 255, 255, 255);
            }
        }
    };
    fill('A', CellW);
    fill('B', CellW / 2);
    return WritePng(path, W, CellH, pixels);
}

// Low byte first, as WAV files require, whatever the byte order of the machine: 44100 goes out as
// 44 AC 00 00 in hex.
void Put32(std::ofstream& out, uint32_t v) {
    const char b[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    out.write(b, 4);
}

void Put16(std::ofstream& out, uint16_t v) {
    const char b[2] = {char(v), char(v >> 8)};
    out.write(b, 2);
}

bool WriteTone(const std::string& path) {
    constexpr uint32_t Rate = 44100;
    // Multiplying first matters, as 4 / 10 alone is 0 in integers. The result is 17640 frames, or
    // 0.4 seconds.
    constexpr uint32_t Frames = Rate * 4 / 10;
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    // The size of all that follows this field: 36 bytes of remaining headers and 2 bytes a frame,
    // here 35316.
    Put32(out, 36 + Frames * 2);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, 1);
    Put32(out, Rate);
    Put32(out, Rate * 2);
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, Frames * 2);
    for (uint32_t i = 0; i < Frames; ++i) {
        const double t = static_cast<double>(i) / Rate;
        // The peak of 12000 fits 16 signed bits, and the step through int16_t keeps the bit
        // pattern of negative samples: -1 is written as FF FF.
        Put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(12000.0 * std::sin(2.0 * M_PI * 440.0 * t)))));
    }
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DATA_FOLDER\n", argv[0]);
        return 2;
    }
    const std::string data = argv[1];
    std::filesystem::create_directories(data + "/demo");
    // The chain stops at the first failure, leaving the files already written in place. The font
    // goes into the data folder itself, not into demo.
    const bool ok = WriteHalves(data + "/demo/halves.png") && WriteChecker(data + "/demo/checker.png") &&
                    WriteFont(data + "/vesk_font.png") && WriteTone(data + "/demo/beep.wav");
    if (!ok) {
        std::fprintf(stderr, "%s: cannot write the demo data into %s\n", argv[0], data.c_str());
        return 1;
    }
    return 0;
}
