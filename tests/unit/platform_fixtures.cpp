/*
 * Builds small picture and sound files in memory and stores them in a temporary folder. Pictures
 * are filled with one colour and encoded by stb_image_write, which hands its output to an
 * appending callback. Plain 16-bit WAVE files are laid out field by field, while other sound
 * formats are written by libsndfile through virtual I/O that ends in a byte vector. The results
 * are ordinary vectors, so a test can decode them directly, damage them, or write them to the
 * folder, which is deleted along with its object.
 */
#include "platform_fixtures.h"

#include <sndfile.h>
#include <stb_image_write.h>
#include <stdlib.h>

#include <cstring>
#include <fstream>
#include <stdexcept>

namespace {

// The encoder may deliver one file in several pieces, so each call appends. The context is the
// Bytes vector given to the stbi_write call.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<Bytes*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

// The length of the pixel sets the channel count: four values for the PNG, three for JPEG and BMP.
std::vector<uint8_t> Filled(int32_t w, int32_t h, const std::vector<uint8_t>& pixel) {
    std::vector<uint8_t> pixels;
    pixels.reserve(static_cast<size_t>(w) * static_cast<size_t>(h) * pixel.size());
    // The count is 64-bit so that w * h cannot overflow the 32-bit sides.
    for (int64_t i = 0; i < int64_t{w} * h; ++i) {
        pixels.insert(pixels.end(), pixel.begin(), pixel.end());
    }
    return pixels;
}

// Lowest byte first, as RIFF requires: 8000 is 0x1F40, so four bytes of it are 40 1F 00 00.
void PutLittleEndian(Bytes& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
}

// Exactly four characters are read and no terminator is written, so shorter tags need padding, as
// in "fmt ".
void PutTag(Bytes& out, const char* tag) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<uint8_t>(tag[i]));
    }
}

// libsndfile's virtual I/O writing into a growing byte vector.
struct MemoryWriter {
    Bytes bytes;
    // Reads, writes and seeks share this one position. It may lie anywhere the last seek put it,
    // not just at the end.
    sf_count_t position = 0;
};

sf_count_t WriterLength(void* user) { return static_cast<sf_count_t>(static_cast<MemoryWriter*>(user)->bytes.size()); }

sf_count_t WriterSeek(sf_count_t offset, int whence, void* user) {
    auto* writer = static_cast<MemoryWriter*>(user);
    const sf_count_t base = whence == SEEK_SET   ? 0
                            : whence == SEEK_CUR ? writer->position
                                                 : static_cast<sf_count_t>(writer->bytes.size());
    writer->position = base + offset;
    return writer->position;
}

// Gives what is left when less than count remains: with 10 bytes, position 8 and a count of 4, it
// copies 2. Past the end it copies nothing.
sf_count_t WriterRead(void* destination, sf_count_t count, void* user) {
    auto* writer = static_cast<MemoryWriter*>(user);
    const sf_count_t available = static_cast<sf_count_t>(writer->bytes.size()) - writer->position;
    const sf_count_t taken = count < available ? count : (available > 0 ? available : 0);
    std::memcpy(destination, writer->bytes.data() + writer->position, static_cast<size_t>(taken));
    writer->position += taken;
    return taken;
}

// Overwrites in place and grows the vector only when the write reaches past its end. libsndfile
// goes back to fill in header sizes, so plain appending would spoil the file: 4 bytes written at
// position 40 of 44 leave the length at 44.
sf_count_t WriterWrite(const void* source, sf_count_t count, void* user) {
    auto* writer = static_cast<MemoryWriter*>(user);
    const auto end = static_cast<size_t>(writer->position + count);
    if (end > writer->bytes.size()) {
        writer->bytes.resize(end);
    }
    std::memcpy(writer->bytes.data() + writer->position, source, static_cast<size_t>(count));
    writer->position += count;
    return count;
}

sf_count_t WriterTell(void* user) { return static_cast<MemoryWriter*>(user)->position; }

}  // namespace

Bytes PngBytes(int32_t w, int32_t h, const std::vector<uint8_t>& rgba) {
    Bytes out;
    const auto pixels = Filled(w, h, rgba);
    // The last argument is the row stride. Rows are packed, so it is the width times four bytes.
    stbi_write_png_to_func(AppendBytes, &out, w, h, 4, pixels.data(), w * 4);
    return out;
}

Bytes JpegBytes(int32_t w, int32_t h) {
    Bytes out;
    const auto pixels = Filled(w, h, {200, 120, 40});
    stbi_write_jpg_to_func(AppendBytes, &out, w, h, 3, pixels.data(), 90);
    return out;
}

Bytes BmpBytes(int32_t w, int32_t h) {
    Bytes out;
    const auto pixels = Filled(w, h, {10, 20, 30});
    stbi_write_bmp_to_func(AppendBytes, &out, w, h, 3, pixels.data());
    return out;
}

Bytes WavBytes(int32_t sampleRate, int32_t channels, const std::vector<int16_t>& samples) {
    const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    Bytes out;
    PutTag(out, "RIFF");
    // The RIFF size leaves out the first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8 for
    // the data chunk header make 36. With 800 samples it is 1636 in a file of 1644 bytes.
    PutLittleEndian(out, 36 + dataBytes, 4);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutLittleEndian(out, 16, 4);
    PutLittleEndian(out, 1, 2);   // PCM
    PutLittleEndian(out, static_cast<uint32_t>(channels), 2);
    PutLittleEndian(out, static_cast<uint32_t>(sampleRate), 4);
    // Bytes per second, at two bytes a sample: 44100 Hz stereo gives 176400. The next field is the
    // bytes in one frame.
    PutLittleEndian(out, static_cast<uint32_t>(sampleRate * channels * 2), 4);
    PutLittleEndian(out, static_cast<uint32_t>(channels * 2), 2);
    PutLittleEndian(out, 16, 2);
    PutTag(out, "data");
    PutLittleEndian(out, dataBytes, 4);
    for (const int16_t sample : samples) {
        // Going through uint16_t keeps the two's complement bits: -3 is 0xFFFD and is stored as FD
        // FF.
        PutLittleEndian(out, static_cast<uint16_t>(sample), 2);
    }
    return out;
}

Bytes SoundFileBytes(int format, int32_t sampleRate, int32_t channels, int32_t frames) {
    return SoundFileBytes(format, sampleRate, channels,
                          std::vector<float>(static_cast<size_t>(frames) * static_cast<size_t>(channels), 0.0f));
}

Bytes SoundFileBytes(int format, int32_t sampleRate, int32_t channels, const std::vector<float>& samples) {
    // The library keeps a pointer to this writer until the file is closed, so it must outlive the
    // handle.
    MemoryWriter writer;
    SF_VIRTUAL_IO io{WriterLength, WriterSeek, WriterRead, WriterWrite, WriterTell};
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open_virtual(&io, SFM_WRITE, &info, &writer);
    if (file == nullptr) {
        // There is no handle after a failed open, so the reason is asked for with a null one.
        throw std::runtime_error(std::string("cannot write the sound fixture: ") + sf_strerror(nullptr));
    }
    // The count is in samples, not frames, so it has to be a multiple of the channel count.
    sf_write_float(file, samples.data(), static_cast<sf_count_t>(samples.size()));
    // Closing finishes the header and any pending block, so the bytes are complete only after it.
    sf_close(file);
    return writer.bytes;
}

Bytes FontPngBytes(int32_t cellWidth, int32_t cellHeight) { return PngBytes(cellWidth * 96, cellHeight); }

TempFolder::TempFolder() {
    // mkdtemp replaces the X's in place, so this must be a writable array, and the name is taken
    // from it afterwards.
    char pattern[] = "/tmp/kf_platform_XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder");
    }
    root_ = pattern;
}

TempFolder::~TempFolder() {
    // The error_code form does not throw on a failed removal, which matters in a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

std::string TempFolder::Write(const std::string& relative, const Bytes& bytes) const {
    const std::filesystem::path path = root_ / relative;
    std::filesystem::create_directories(path.parent_path());
    // The stream is closed when the function returns, so the caller can open the file at once.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path.string();
}
