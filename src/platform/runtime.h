// The runtime side of the framework: the random generator, numbers, strings and standard output.
#pragma once

#include <cstdint>
#include <string>

void RandomSeed(int32_t seed);
float RandomUnit();                        // [0, 1)
float RandomUpTo(float high);              // [0, high)
float RandomBetween(float low, float high);  // [low, high), even where rounding would reach high

float AbsoluteValue(float value);

std::string StringFromInt(int32_t value);
std::string StringConcat(const std::string& first, const std::string& second);
bool StringEquals(const std::string& first, const std::string& second);
int32_t StringLength(const std::string& text);   // in code points

void PrintLine(const std::string& line);   // one line on standard output, flushed
