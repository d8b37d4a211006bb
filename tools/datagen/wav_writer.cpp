/*
 * Builds the whole WAVE file in memory, a 44-byte header and then the samples, low byte first
 * whatever the machine's own order, and writes it in one go.
 */
#include "wav_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

bool WriteWave(const std::string& path, const std::vector<float>& samples, int32_t sampleRate) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> file;
    PutTag(file, "RIFF");
    // Counts everything after these first 8 bytes: 100 samples are 200 data bytes, so 236 here in
    // a file of 244.
    Put32(file, 36 + dataBytes);
    PutTag(file, "WAVE");
    PutTag(file, "fmt ");
    Put32(file, 16);
    Put16(file, 1);                                       // PCM
    Put16(file, 1);                                       // mono
    Put32(file, static_cast<uint32_t>(sampleRate));
    Put32(file, static_cast<uint32_t>(sampleRate) * 2);   // bytes per second
    Put16(file, 2);                                       // bytes per frame
    Put16(file, 16);                                      // bits per sample
    PutTag(file, "data");
    Put32(file, dataBytes);
    for (float s : samples) {
        long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        Put16(file, static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(v))));
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(file.data(), 1, file.size(), f) == file.size();
    // fclose comes first in the test so the file is closed even after a short write, and a failure
    // to flush also returns false.
    return std::fclose(f) == 0 && ok;
}
