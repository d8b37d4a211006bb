// Placeholder until the generator lands: makes the data folder.
#include <filesystem>
int main(int argc, char** argv) { return argc > 1 && std::filesystem::create_directories(argv[1]) ? 0 : 0; }
