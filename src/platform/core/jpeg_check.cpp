#include "platform/core/jpeg_check.h"

#include <algorithm>
#include <array>

namespace {

constexpr int32_t MarkerSoi = 0xD8;
constexpr int32_t MarkerEoi = 0xD9;
constexpr int32_t MarkerSos = 0xDA;
constexpr int32_t MarkerDht = 0xC4;
constexpr int32_t MarkerProgressive = 0xC2;
constexpr int32_t NoMarker = -1;

// The frame headers stb_image knows: baseline, extended and progressive.
bool IsFrameStart(int32_t marker) { return marker == 0xC0 || marker == 0xC1 || marker == MarkerProgressive; }
bool IsRestart(int32_t marker) { return marker >= 0xD0 && marker <= 0xD7; }

// Go on; stop (stb_image refuses the file at this point, so nothing later matters); or one of the faults.
enum class Verdict { Go, Stop, Fault };

// Reads as stb_image does: a byte past the end reads as 0.
class ByteReader {
public:
    ByteReader(const uint8_t* bytes, size_t size) : bytes_(bytes), size_(size) {}

    int32_t Byte() { return position_ < size_ ? bytes_[position_++] : 0; }
    int32_t Word() {
        const int32_t high = Byte();
        return (high << 8) | Byte();
    }
    void Skip(size_t count) { position_ += std::min(count, size_ - position_); }

    // The next marker: bytes other than FF before it are passed over, so are fill bytes (FF) in front of it.
    int32_t NextMarker() {
        while (position_ < size_) {
            if (bytes_[position_++] != 0xFF) {
                continue;
            }
            while (position_ < size_ && bytes_[position_] == 0xFF) {
                ++position_;
            }
            if (position_ < size_) {
                return bytes_[position_++];
            }
        }
        return NoMarker;
    }

    // The marker that ends a scan's coded data, in which a stuffed zero (FF 00) and restart markers belong.
    int32_t MarkerAfterScan() {
        int32_t marker = NextMarker();
        while (marker == 0x00 || IsRestart(marker)) {
            marker = NextMarker();
        }
        return marker;
    }

private:
    const uint8_t* bytes_;
    size_t size_;
    size_t position_ = 0;
};

struct Frame {
    bool present = false;
    bool progressive = false;
    int32_t componentCount = 0;
    std::array<int32_t, 4> componentIds{};
};

// Which of the DC (0) and AC (1) tables 0 to 3 the file has defined so far.
using DefinedTables = std::array<std::array<bool, 4>, 2>;

Verdict DefineTables(ByteReader& reader, DefinedTables& defined) {
    int32_t remaining = reader.Word() - 2;
    while (remaining > 0) {
        const int32_t kind = reader.Byte();
        const int32_t type = kind >> 4;
        const int32_t slot = kind & 15;
        if (type > 1 || slot > 3) {
            return Verdict::Stop;
        }
        int32_t codes = 0;
        for (int32_t length = 0; length < 16; ++length) {
            codes += reader.Byte();
        }
        if (codes > 256) {
            return Verdict::Fault;
        }
        defined[type][slot] = true;
        reader.Skip(static_cast<size_t>(codes));
        remaining -= 17 + codes;
    }
    return Verdict::Go;
}

Verdict ReadFrame(ByteReader& reader, int32_t marker, Frame& frame) {
    const int32_t length = reader.Word();
    reader.Skip(5);   // sample precision, height, width
    frame.componentCount = reader.Byte();
    if (frame.componentCount != 1 && frame.componentCount != 3 && frame.componentCount != 4) {
        return Verdict::Stop;
    }
    for (int32_t i = 0; i < frame.componentCount; ++i) {
        frame.componentIds[i] = reader.Byte();
        reader.Skip(2);   // sampling factors, quantisation table
    }
    if (length != 8 + 3 * frame.componentCount) {
        return Verdict::Stop;
    }
    frame.present = true;
    frame.progressive = marker == MarkerProgressive;
    return Verdict::Go;
}

// A scan header, and whether every table its coded data will be decoded with has been defined.
Verdict CheckScan(ByteReader& reader, const Frame& frame, const DefinedTables& defined) {
    const int32_t length = reader.Word();
    const int32_t count = reader.Byte();
    if (count < 1 || count > 4 || count > frame.componentCount || length != 6 + 2 * count) {
        return Verdict::Stop;
    }
    // The tables are kept per component: one named twice in a scan uses the later choice both times.
    std::array<int32_t, 4> order{};
    std::array<int32_t, 4> dcTable{};
    std::array<int32_t, 4> acTable{};
    for (int32_t i = 0; i < count; ++i) {
        const int32_t id = reader.Byte();
        const int32_t tables = reader.Byte();
        const auto* end = frame.componentIds.begin() + frame.componentCount;
        const auto* match = std::find(frame.componentIds.begin(), end, id);
        if (match == end || (tables >> 4) > 3 || (tables & 15) > 3) {
            return Verdict::Stop;
        }
        order[i] = static_cast<int32_t>(match - frame.componentIds.begin());
        dcTable[order[i]] = tables >> 4;
        acTable[order[i]] = tables & 15;
    }
    const int32_t spectralStart = reader.Byte();
    reader.Byte();   // spectral end
    const int32_t approximationHigh = reader.Byte() >> 4;
    // Baseline scans decode both tables; a progressive DC scan decodes its DC table unless it refines, and an
    // AC scan, refining or not, its AC table.
    const bool usesDc = !frame.progressive || (spectralStart == 0 && approximationHigh == 0);
    const bool usesAc = !frame.progressive || spectralStart > 0;
    for (int32_t i = 0; i < count; ++i) {
        if ((usesDc && !defined[0][dcTable[order[i]]]) || (usesAc && !defined[1][acTable[order[i]]])) {
            return Verdict::Fault;
        }
    }
    return Verdict::Go;
}

}  // namespace

bool JpegSafeForStbImage(const uint8_t* bytes, size_t size) {
    ByteReader reader(bytes, size);
    if (reader.Byte() != 0xFF || reader.Byte() != MarkerSoi) {
        return true;   // not a JPEG: stb_image's JPEG reader never starts
    }
    Frame frame;
    DefinedTables defined{};
    int32_t marker = reader.NextMarker();
    while (marker != NoMarker && marker != MarkerEoi) {
        Verdict verdict = Verdict::Go;
        if (marker == MarkerDht) {
            verdict = DefineTables(reader, defined);
        } else if (IsFrameStart(marker) && !frame.present) {
            verdict = ReadFrame(reader, marker, frame);
        } else if (marker == MarkerSos) {
            verdict = frame.present ? CheckScan(reader, frame, defined) : Verdict::Stop;
            if (verdict == Verdict::Go) {
                marker = reader.MarkerAfterScan();
                continue;
            }
        } else {
            // Every other segment (and a second frame header, which stb_image refuses) is passed over by its length.
            reader.Skip(static_cast<size_t>(std::max(reader.Word() - 2, 0)));
        }
        if (verdict != Verdict::Go) {
            return verdict == Verdict::Stop;
        }
        marker = reader.NextMarker();
    }
    return true;
}
