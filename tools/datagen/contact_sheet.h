// A page with every picture of a data folder as the game shows it, for a person to look over.
#pragma once

#include <string>

// Reads the pictures back from `dataFolder` and writes the page as PNG; false (after a message) on failure.
bool WriteContactSheet(const std::string& dataFolder, const std::string& outPath);
