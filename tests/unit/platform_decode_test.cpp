// The shared decoders: what they accept, what they make of it, and that bad files give nothing and no crash.
#include <gtest/gtest.h>

#include <sndfile.h>
#include <sys/stat.h>

#include <cmath>
#include <random>

#include "platform/core/decode.h"
#include "platform_fixtures.h"

namespace {

// These two hand a byte vector to the decoders as pointer and size, so an empty vector also tests
// a size of zero.
std::optional<DecodedImage> Image(const Bytes& bytes) { return DecodeImageMemory(bytes.data(), bytes.size()); }
std::optional<DecodedSound> Sound(const Bytes& bytes) { return DecodeSoundMemory(bytes.data(), bytes.size()); }

// The size must not exceed the length of the input, or resize would pad with zeros instead of
// cutting.
Bytes Truncated(Bytes bytes, size_t size) {
    bytes.resize(size);
    return bytes;
}

TEST(PlatformDecodeImage, PngKeepsItsSizeAndPremultipliesColourByAlpha) {
    // Colours are scaled by alpha / 255 and alpha is kept: 200 * 128 / 255 is about 100.4 and
    // gives 100, 100 gives 50, and 50 gives 25.
    const auto image = Image(PngBytes(3, 2, {200, 100, 50, 128}));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 3);
    EXPECT_EQ(image->height, 2);
    ASSERT_EQ(image->rgba.size(), 3u * 2u * 4u);
    EXPECT_EQ((std::vector<uint8_t>(image->rgba.begin(), image->rgba.begin() + 4)),
              (std::vector<uint8_t>{100, 50, 25, 128}));

    const auto opaque = Image(PngBytes(1, 1, {200, 100, 50, 255}));
    ASSERT_TRUE(opaque);
    EXPECT_EQ(opaque->rgba, (std::vector<uint8_t>{200, 100, 50, 255}));
    // At alpha 0 the colour is lost entirely, so a fully clear pixel is four zeros whatever colour
    // the file held.
    const auto clear = Image(PngBytes(1, 1, {200, 100, 50, 0}));
    ASSERT_TRUE(clear);
    EXPECT_EQ(clear->rgba, (std::vector<uint8_t>{0, 0, 0, 0}));
}

TEST(PlatformDecodeImage, JpegDecodesOpaque) {
    const auto image = Image(JpegBytes(16, 8));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 16);
    EXPECT_EQ(image->height, 8);
    EXPECT_EQ(image->rgba[3], 255);
    // JPEG is lossy, so the red of 200 that the fixture wrote may come back slightly off. Alpha is
    // exact because the format has none and the decoder fills in 255.
    EXPECT_NEAR(image->rgba[0], 200, 4);
}

TEST(PlatformDecodeImage, SidesUpToTheBoundAreAcceptedAndLargerAreRefused) {
    // The bound is inclusive and holds for width and height separately. The other side is one
    // pixel, so the refusals below come from the long side and not from the total size.
    EXPECT_TRUE(Image(PngBytes(MaxImageSide, 1)));
    EXPECT_TRUE(Image(PngBytes(1, MaxImageSide)));
    EXPECT_FALSE(Image(PngBytes(MaxImageSide + 1, 1)));
    EXPECT_FALSE(Image(PngBytes(1, MaxImageSide + 1)));
}

TEST(PlatformDecodeImage, AnythingButAWholePngOrJpegGivesNothing) {
    const Bytes png = PngBytes(20, 20, {1, 2, 3, 4});
    const Bytes jpeg = JpegBytes(20, 20);
    Bytes garbage(4096);
    // The seed is fixed, so the garbage is the same on each run and a failure can be repeated.
    std::mt19937 random(5);
    for (uint8_t& byte : garbage) {
        byte = static_cast<uint8_t>(random());
    }
    // A PNG signature is 8 bytes long, so this passes a signature check and has nothing after it.
    const Bytes pngSignatureOnly(png.begin(), png.begin() + 8);
    // The cases fail at different depths: no known signature, a header that breaks off, and pixels
    // that break off. Twenty bytes of a PNG end right after the width, before the height. The BMP
    // is a whole, undamaged picture and is refused for its format alone.
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"empty", {}},
        {"garbage", garbage},
        {"png signature only", pngSignatureOnly},
        {"png cut in its header", Truncated(png, 20)},
        {"png cut in its pixels", Truncated(png, png.size() / 2)},
        {"jpeg cut in its header", Truncated(jpeg, 10)},
        {"bmp", BmpBytes(4, 4)},
        {"text", Bytes{'h', 'e', 'l', 'l', 'o'}},
    };
    for (const auto& [name, bytes] : cases) {
        EXPECT_FALSE(Image(bytes)) << name;
    }
    // A null pointer must be caught even when the size claims there is data.
    EXPECT_FALSE(DecodeImageMemory(nullptr, 100));
}

TEST(PlatformDecodeImage, FilesGoThroughTheSamePath) {
    TempFolder folder;
    EXPECT_TRUE(DecodeImageFile(folder.Write("a.png", PngBytes(5, 7))));
    EXPECT_FALSE(DecodeImageFile(folder.Write("empty.png", {})));
    EXPECT_FALSE(DecodeImageFile(folder.Path() + "/missing.png"));
    EXPECT_FALSE(DecodeImageFile(folder.Path()));   // a folder
    EXPECT_FALSE(DecodeImageFile(""));
}

// Only regular files are read: a FIFO with no writer or a device where a data file should be is refused at
// once, never waited on or read without end.
TEST(PlatformDecode, AFifoOrADeviceIsRefusedWithoutWaiting) {
    TempFolder folder;
    const std::string fifo = folder.Path() + "/fifo.png";
    // Mode 0600 lets the test's own user open the FIFO, so the refusal is not a matter of
    // permissions.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // A decoder that opened the FIFO in the ordinary way would block, and reading /dev/zero would
    // not end, so a mistake here shows as a hanging test rather than a failed expectation.
    for (const std::string& path : {fifo, std::string("/dev/zero"), std::string("/dev/null")}) {
        EXPECT_FALSE(DecodeImageFile(path)) << path;
        EXPECT_FALSE(DecodeSoundFile(path)) << path;
    }
}

TEST(PlatformDecodeSound, Pcm16KeepsRateChannelsAndSamples) {
    // The values include both ends of the 16-bit range, and six of them also make three whole
    // stereo frames.
    const std::vector<int16_t> samples = {0, 1000, -1000, 32767, -32768, 5};
    const auto mono = Sound(WavBytes(22050, 1, samples));
    ASSERT_TRUE(mono);
    EXPECT_EQ(mono->sampleRate, 22050);
    EXPECT_EQ(mono->channels, 1);
    EXPECT_EQ(mono->samples, samples);

    const auto stereo = Sound(WavBytes(44100, 2, samples));
    ASSERT_TRUE(stereo);
    EXPECT_EQ(stereo->channels, 2);
    // Stereo samples stay interleaved, so the same vector is expected back with only the channel
    // count changed.
    EXPECT_EQ(stereo->samples, samples);
}

TEST(PlatformDecodeSound, OtherSampleFormatsOfWaveFilesBecome16Bit) {
    // These cover unsigned, wider, floating-point and compressed samples, all converted to 16 bits
    // on decoding.
    const int formats[] = {SF_FORMAT_PCM_U8, SF_FORMAT_PCM_24, SF_FORMAT_PCM_32, SF_FORMAT_FLOAT, SF_FORMAT_IMA_ADPCM};
    for (const int subtype : formats) {
        const auto sound = Sound(SoundFileBytes(SF_FORMAT_WAV | subtype, 8000, 2, 1000));
        ASSERT_TRUE(sound) << subtype;
        EXPECT_EQ(sound->channels, 2);
        EXPECT_EQ(sound->sampleRate, 8000);
        // At least 2 * 1000 samples are asked for, not exactly that many, because IMA ADPCM is
        // stored in whole blocks and the last one can decode to more than was written.
        EXPECT_GE(sound->samples.size(), 2u * 1000u) << subtype;
    }
    // WAVEX is the extensible form of the WAVE header and is accepted like the plain one.
    EXPECT_TRUE(Sound(SoundFileBytes(SF_FORMAT_WAVEX | SF_FORMAT_PCM_16, 8000, 1, 100)));
}

// A quiet sound stays quiet whatever its sample format: samples keep their amplitude against full scale, and
// floating-point ones beyond it are clipped rather than the whole sound scaled down to fit (or a quiet one up).
TEST(PlatformDecodeSound, SamplesKeepTheirAmplitudeAgainstFullScale) {
    const std::vector<float> quiet = {0.1f, -0.1f, 0.5f, -0.25f};
    // Full scale is 32768: 0.1 * 32768 = 3276.8 rounds to 3277, and 0.5 gives 16384.
    const std::vector<int16_t> quietAt16Bit = {3277, -3277, 16384, -8192};
    // In the clipping case 1.0 would be 32768, one more than fits, and becomes 32767, while -1.0
    // fits exactly as -32768. The 0.1 beside the -40 stays 3277, which shows that nothing is
    // scaled to the loudest sample. A value that is not a number becomes 0 and leaves its
    // neighbour alone.
    const struct {
        const char* name;
        int subtype;
        std::vector<float> samples;
        std::vector<int16_t> expected;
    } cases[] = {
        {"float", SF_FORMAT_FLOAT, quiet, quietAt16Bit},
        {"double", SF_FORMAT_DOUBLE, quiet, quietAt16Bit},
        {"24-bit", SF_FORMAT_PCM_24, quiet, quietAt16Bit},
        {"float beyond full scale", SF_FORMAT_FLOAT, {0.1f, 1.0f, -1.0f, 1.5f, -40.0f},
         {3277, 32767, -32768, 32767, -32768}},
        {"float not a number", SF_FORMAT_FLOAT, {std::nanf(""), 0.5f}, {0, 16384}},
    };
    for (const auto& c : cases) {
        const auto sound = Sound(SoundFileBytes(SF_FORMAT_WAV | c.subtype, 8000, 1, c.samples));
        ASSERT_TRUE(sound) << c.name;
        EXPECT_EQ(sound->samples, c.expected) << c.name;
    }
}

TEST(PlatformDecodeSound, ATruncatedDataChunkGivesWhatIsThere) {
    const Bytes wav = WavBytes(8000, 1, std::vector<int16_t>(800, 7));
    // The header is 44 bytes, so 200 bytes of data remain, which is 100 samples of two bytes. The
    // header still claims 1600 bytes, so the decoder has to go by what is present.
    const auto sound = Sound(Truncated(wav, 44 + 200));
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->samples, std::vector<int16_t>(100, 7));
}

TEST(PlatformDecodeSound, AnythingButAPlayableWaveFileGivesNothing) {
    const Bytes wav = WavBytes(8000, 1, std::vector<int16_t>(800, 7));
    Bytes garbage(4096);
    std::mt19937 random(9);
    for (uint8_t& byte : garbage) {
        byte = static_cast<uint8_t>(random());
    }
    Bytes noRate = wav;
    // In the 44-byte header the sample rate takes bytes 24 to 27: 12 bytes of RIFF header, 8 of
    // chunk header, then format tag and channel count of two bytes each.
    noRate[24] = noRate[25] = noRate[26] = noRate[27] = 0;
    // The AIFF and AU files are sound and readable by libsndfile, so they must be refused by
    // container type. Likewise the three-channel file and the one without samples are well formed
    // but not playable here.
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"empty", {}},
        {"garbage", garbage},
        {"riff tag only", Truncated(wav, 4)},
        {"cut in its format chunk", Truncated(wav, 30)},
        {"no samples", WavBytes(8000, 1, {})},
        {"sample rate 0", noRate},
        {"three channels", SoundFileBytes(SF_FORMAT_WAV | SF_FORMAT_PCM_16, 8000, 3, 100)},
        {"aiff", SoundFileBytes(SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 8000, 1, 100)},
        {"au", SoundFileBytes(SF_FORMAT_AU | SF_FORMAT_PCM_16, 8000, 1, 100)},
        {"png", PngBytes(4, 4)},
    };
    for (const auto& [name, bytes] : cases) {
        EXPECT_FALSE(Sound(bytes)) << name;
    }
    EXPECT_FALSE(DecodeSoundMemory(nullptr, 100));
}

TEST(PlatformDecodeSound, FilesGoThroughTheSamePath) {
    TempFolder folder;
    const auto sound = DecodeSoundFile(folder.Write("s.wav", WavBytes(8000, 1, {1, 2, 3})));
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->samples, (std::vector<int16_t>{1, 2, 3}));
    EXPECT_FALSE(DecodeSoundFile(folder.Path() + "/missing.wav"));
    EXPECT_FALSE(DecodeSoundFile(folder.Path()));
}

// Damaged copies of good files: every byte flip, cut and splice must end in a result or nothing, never a crash
// (run under the sanitizer build to see overreads).
TEST(PlatformDecode, DamagedFilesNeverCrash) {
    // The seeds take both picture formats and both plain and compressed sound, so the damage
    // reaches different decoding paths.
    const std::vector<Bytes> seeds = {PngBytes(9, 5, {9, 80, 200, 100}), JpegBytes(24, 16),
                                      WavBytes(8000, 2, std::vector<int16_t>(64, -3)),
                                      SoundFileBytes(SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, 8000, 1, 600)};
    std::mt19937 random(2024);
    for (const Bytes& seed : seeds) {
        for (int round = 0; round < 400; ++round) {
            Bytes damaged = seed;
            // One to eight bytes are overwritten. Two writes may hit the same place or put back
            // the same value, so a copy can come out less damaged than the count says.
            const int flips = 1 + static_cast<int>(random() % 8);
            for (int i = 0; i < flips; ++i) {
                damaged[random() % damaged.size()] = static_cast<uint8_t>(random());
            }
            // Every third copy is also cut, to any length from 0 up to one byte less than it had.
            if (round % 3 == 0) {
                damaged.resize(random() % damaged.size());
            }
            // Each copy goes to both decoders, so the picture decoder also sees damaged sounds and
            // the other way round.
            const auto image = Image(damaged);
            if (image) {
                // Damage may still leave a readable file, and then the result must be consistent.
                // The width is widened first so that the product is computed in size_t.
                EXPECT_EQ(image->rgba.size(), static_cast<size_t>(image->width) * image->height * 4);
            }
            const auto sound = Sound(damaged);
            if (sound) {
                EXPECT_TRUE(sound->channels == 1 || sound->channels == 2);
                EXPECT_FALSE(sound->samples.empty());
            }
        }
    }
}

}  // namespace
