// Pictures through stb_image (PNG and JPEG only), sounds through libsndfile's virtual I/O, so that files and
// memory take the same path. A file is read whole into memory first.
#include "platform/core/decode.h"
#include "platform/core/jpeg_check.h"
#include "platform/core/png_check.h"

#include <fcntl.h>
#include <sndfile.h>
#include <stb_image.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <iterator>

namespace {

// Far beyond any file of the game: a larger one is not read at all.
constexpr uintmax_t MaxFileBytes = uintmax_t{256} << 20;
// Ten minutes of stereo at 48 kHz.
constexpr int64_t MaxSoundSamples = int64_t{48000} * 60 * 10 * 2;
constexpr int32_t MaxSampleRate = 384000;

// The file is opened once and judged by what was opened, so that nothing swapped in after a check can count:
// without waiting for a writer (a FIFO) and without becoming the controlling terminal, and refused unless it
// is a regular file of a size worth reading.
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& fullPath) {
    if (fullPath.empty()) {
        return std::nullopt;
    }
    const int descriptor = open(fullPath.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        return std::nullopt;
    }
    std::optional<std::vector<uint8_t>> bytes;
    struct stat status {};
    if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0 &&
        static_cast<uintmax_t>(status.st_size) <= MaxFileBytes) {
        bytes.emplace(static_cast<size_t>(status.st_size));
        size_t done = 0;
        while (done < bytes->size()) {
            const ssize_t got = read(descriptor, bytes->data() + done, bytes->size() - done);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got <= 0) {
                break;
            }
            done += static_cast<size_t>(got);
        }
        // Cut short while it was read: the file is not what it was, and only a whole one is taken.
        if (done < bytes->size()) {
            bytes.reset();
        }
    }
    close(descriptor);
    return bytes;
}

bool IsPng(const uint8_t* bytes, size_t size) {
    static constexpr std::array<uint8_t, 8> Png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return size >= Png.size() && std::memcmp(bytes, Png.data(), Png.size()) == 0;
}

bool IsJpeg(const uint8_t* bytes, size_t size) {
    static constexpr std::array<uint8_t, 3> Jpeg = {0xFF, 0xD8, 0xFF};
    return size >= Jpeg.size() && std::memcmp(bytes, Jpeg.data(), Jpeg.size()) == 0;
}

// Only RIFF WAVE is handed to libsndfile: its other readers (MP3, FLAC, Ogg and more) have no place in the data
// folder, and some of them print to standard error about damaged data.
bool IsRiffWave(const uint8_t* bytes, size_t size) {
    return size >= 12 && std::memcmp(bytes, "RIFF", 4) == 0 && std::memcmp(bytes + 8, "WAVE", 4) == 0;
}

// A read-only view of a byte range, for libsndfile's virtual I/O.
struct MemoryReader {
    const uint8_t* bytes;
    sf_count_t size;
    sf_count_t position;
};

sf_count_t MemoryLength(void* user) { return static_cast<MemoryReader*>(user)->size; }

sf_count_t MemorySeek(sf_count_t offset, int whence, void* user) {
    auto* reader = static_cast<MemoryReader*>(user);
    sf_count_t base = 0;
    switch (whence) {
        case SEEK_SET: base = 0; break;
        case SEEK_CUR: base = reader->position; break;
        case SEEK_END: base = reader->size; break;
        default: return -1;
    }
    if ((offset < 0 && -offset > base) || (offset > 0 && offset > reader->size - base)) {
        return -1;
    }
    reader->position = base + offset;
    return reader->position;
}

sf_count_t MemoryRead(void* destination, sf_count_t count, void* user) {
    auto* reader = static_cast<MemoryReader*>(user);
    const sf_count_t available = std::max<sf_count_t>(0, reader->size - reader->position);
    const sf_count_t taken = std::clamp<sf_count_t>(count, 0, available);
    if (taken > 0) {
        std::memcpy(destination, reader->bytes + reader->position, static_cast<size_t>(taken));
        reader->position += taken;
    }
    return taken;
}

sf_count_t MemoryWrite(const void*, sf_count_t, void*) { return 0; }

sf_count_t MemoryTell(void* user) { return static_cast<MemoryReader*>(user)->position; }

// Every sample is read as a float of full scale 1.0, which integer samples map onto exactly, and floating-point
// ones are at already: libsndfile's own conversion of floats to integers scales them by the file's loudest
// sample instead, which plays a quiet sound at full volume. Beyond full scale is clipped; NaN is silence.
int16_t SampleOfFullScale(float sample) {
    if (std::isnan(sample)) {
        return 0;
    }
    return static_cast<int16_t>(std::lrint(std::clamp(sample * 32768.0f, -32768.0f, 32767.0f)));
}

std::optional<DecodedImage> DecodeImage(const uint8_t* bytes, size_t size, const ImageAdmission& admit) {
    if (bytes == nullptr || size == 0 || size > INT_MAX) {
        return std::nullopt;
    }
    const bool png = IsPng(bytes, size);
    // A JPEG's tables are read while stb_image only looks for the picture's size, so they are checked first.
    if (!png && !(IsJpeg(bytes, size) && JpegSafeForStbImage(bytes, size))) {
        return std::nullopt;
    }
    const int length = static_cast<int>(size);
    int width = 0;
    int height = 0;
    int components = 0;
    // The header's size is checked before stb_image allocates anything for the pixels, and a PNG's chunks once
    // that size is known to be within the bound (their check unpacks the pixel data into a buffer of that size).
    if (stbi_info_from_memory(bytes, length, &width, &height, &components) == 0 || width <= 0 || height <= 0 ||
        width > MaxImageSide || height > MaxImageSide || (admit && !admit(width, height)) ||
        (png && !PngSafeForStbImage(bytes, size))) {
        return std::nullopt;
    }
    stbi_uc* pixels = stbi_load_from_memory(bytes, length, &width, &height, &components, 4);
    if (pixels == nullptr) {
        return std::nullopt;
    }
    DecodedImage image;
    image.width = width;
    image.height = height;
    image.rgba.assign(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    stbi_image_free(pixels);
    for (size_t i = 0; i < image.rgba.size(); i += 4) {
        const unsigned alpha = image.rgba[i + 3];
        for (size_t c = 0; c < 3; ++c) {
            image.rgba[i + c] = static_cast<uint8_t>((image.rgba[i + c] * alpha + 127) / 255);
        }
    }
    return image;
}

}  // namespace

std::optional<DecodedImage> DecodeImageFile(const std::string& fullPath) { return DecodeImageFile(fullPath, {}); }

std::optional<DecodedImage> DecodeImageFile(const std::string& fullPath, const ImageAdmission& admit) {
    const auto bytes = ReadWholeFile(fullPath);
    return bytes ? DecodeImage(bytes->data(), bytes->size(), admit) : std::nullopt;
}

std::optional<DecodedImage> DecodeImageMemory(const uint8_t* bytes, size_t size) {
    return DecodeImage(bytes, size, {});
}

std::optional<DecodedSound> DecodeSoundFile(const std::string& fullPath) {
    const auto bytes = ReadWholeFile(fullPath);
    return bytes ? DecodeSoundMemory(bytes->data(), bytes->size()) : std::nullopt;
}

std::optional<DecodedSound> DecodeSoundMemory(const uint8_t* bytes, size_t size) {
    if (bytes == nullptr || size == 0 || size > MaxFileBytes || !IsRiffWave(bytes, size)) {
        return std::nullopt;
    }
    MemoryReader reader{bytes, static_cast<sf_count_t>(size), 0};
    SF_VIRTUAL_IO io{MemoryLength, MemorySeek, MemoryRead, MemoryWrite, MemoryTell};
    SF_INFO info{};
    SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &reader);
    if (file == nullptr) {
        return std::nullopt;
    }
    const int major = info.format & SF_FORMAT_TYPEMASK;
    if ((major != SF_FORMAT_WAV && major != SF_FORMAT_WAVEX) || info.channels < 1 || info.channels > 2 ||
        info.samplerate <= 0 || info.samplerate > MaxSampleRate) {
        sf_close(file);
        return std::nullopt;
    }
    DecodedSound sound;
    sound.sampleRate = info.samplerate;
    sound.channels = info.channels;
    // Read in chunks rather than trusting the header's frame count: a truncated file yields what it holds.
    constexpr sf_count_t ChunkFrames = 4096;
    std::vector<float> chunk(static_cast<size_t>(ChunkFrames * info.channels));
    bool tooLong = false;
    for (;;) {
        const sf_count_t frames = sf_readf_float(file, chunk.data(), ChunkFrames);
        if (frames <= 0) {
            break;
        }
        const auto samples = static_cast<size_t>(frames * info.channels);
        if (static_cast<int64_t>(sound.samples.size() + samples) > MaxSoundSamples) {
            tooLong = true;
            break;
        }
        std::transform(chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(samples),
                       std::back_inserter(sound.samples), SampleOfFullScale);
    }
    sf_close(file);
    if (tooLong || sound.samples.empty()) {
        return std::nullopt;
    }
    return sound;
}
