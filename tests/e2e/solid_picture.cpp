// Writes a valid picture of one colour and any size, PNG or JPEG by the file's extension, for the tests of
// data folders with pictures far larger than the game's. Usage: kf_solid_picture WIDTH HEIGHT FILE
#include <stb/stb_image_write.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: kf_solid_picture WIDTH HEIGHT FILE.png|FILE.jpg\n");
        return 2;
    }
    const int width = std::atoi(argv[1]);
    const int height = std::atoi(argv[2]);
    const std::string file = argv[3];
    if (width <= 0 || height <= 0) {
        std::fprintf(stderr, "kf_solid_picture: the sides must be positive\n");
        return 2;
    }
    std::vector<unsigned char> rgb(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    for (size_t i = 0; i < rgb.size(); i += 3) {
        rgb[i] = 0x33;
        rgb[i + 1] = 0x66;
        rgb[i + 2] = 0xCC;
    }
    const bool png = file.size() > 4 && file.compare(file.size() - 4, 4, ".png") == 0;
    const int written = png ? stbi_write_png(file.c_str(), width, height, 3, rgb.data(), width * 3)
                            : stbi_write_jpg(file.c_str(), width, height, 3, rgb.data(), 90);
    if (written == 0) {
        std::fprintf(stderr, "kf_solid_picture: cannot write %s\n", file.c_str());
        return 1;
    }
    return 0;
}
