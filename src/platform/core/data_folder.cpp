/*
 * Turns names relative to the data folder into full paths: DataPath vets the name, then prepends
 * DataFolderPath, which prefers the folder given to SetDataFolderPath over the executable's.
 */
#include "platform/core/data_folder.h"

#include <filesystem>
#include <optional>
#include <system_error>

namespace {

std::optional<std::string> gOverride;

}  // namespace

std::string ExecutableDataFolder() {
    // The executable's own path, not the working directory: the game may be started from anywhere.
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        // Without the link, the path falls back to the working directory.
        return "data";
    }
    return (executable.parent_path() / "data").string();
}

void SetDataFolderPath(const std::string& folder) {
    if (folder.empty()) {
        gOverride.reset();
    } else {
        gOverride = folder;
    }
}

const std::string& DataFolderPath() {
    // Resolved once, on the first call, even while an override is set.
    static const std::string executableFolder = ExecutableDataFolder();
    return gOverride ? *gOverride : executableFolder;
}

std::string DataPath(const std::string& relative) {
    if (relative.empty() || relative.front() == '/') {
        return "";
    }
    size_t start = 0;
    // Each pass compares one whole segment between slashes: "a/../b" is refused at its second,
    // while "a..b" passes.
    while (start <= relative.size()) {
        size_t end = relative.find('/', start);
        if (end == std::string::npos) {
            end = relative.size();
        }
        if (relative.compare(start, end - start, "..") == 0) {
            return "";
        }
        start = end + 1;
    }
    return DataFolderPath() + "/" + relative;
}
