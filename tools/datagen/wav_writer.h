// Writes sound as a RIFF WAVE file: 16-bit PCM, mono.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Samples from -1 to 1 (beyond that they are clamped); false if the file cannot be written.
bool WriteWave(const std::string& path, const std::vector<float>& samples, int32_t sampleRate);
