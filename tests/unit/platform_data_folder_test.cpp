// Where files are looked for: the folder "data" beside the executable, names relative to it only.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/data_folder.h"
#include "platform/headless/headless.h"
#include "platform_fixtures.h"

namespace {

TEST(PlatformDataFolder, IsTheFolderDataBesideTheExecutable) {
    // On Linux this link names the running program, so the expected folder does not depend on the
    // working directory the tests are started from.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ(ExecutableDataFolder(), (executable.parent_path() / "data").string());
    headless::Reset();
    EXPECT_EQ(DataFolderPath(), ExecutableDataFolder());
    // The folder set here is handed back as given, and it holds until the next reset.
    headless::SetDataFolder("/somewhere/else");
    EXPECT_EQ(DataFolderPath(), "/somewhere/else");
    headless::Reset();
    EXPECT_EQ(DataFolderPath(), ExecutableDataFolder());
}

TEST(PlatformDataFolder, OnlyNamesInsideTheFolderArePaths) {
    headless::Reset();
    headless::SetDataFolder("/game/data");
    struct Case {
        const char* name;
        const char* path;
    };
    // An empty expected path means the name is refused. A ".." component is refused wherever it
    // stands, even in "germs/..", which would not leave the folder. Accepted names are joined on
    // as they are, so "./" stays in the result.
    const Case cases[] = {
        {"germs/bullet4.png", "/game/data/germs/bullet4.png"},
        {"vesk_font.png", "/game/data/vesk_font.png"},
        {"a..b/...png", "/game/data/a..b/...png"},   // dots inside a name are just dots
        {"./sounds/zap.wav", "/game/data/./sounds/zap.wav"},
        {"", ""},
        {"/etc/passwd", ""},
        {"..", ""},
        {"../secret.png", ""},
        {"germs/../../secret.png", ""},
        {"germs/..", ""},
        {"germs//../x.png", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DataPath(c.name), c.path) << c.name;
    }
}

TEST(PlatformDataFolder, AFileOutsideTheFolderIsNotLoadedEvenWhenItExists) {
    headless::Reset();
    TempFolder root;
    // The outside picture really exists and is valid, so a null result below comes from its name
    // being refused and not from a missing or broken file.
    root.Write("outside.png", PngBytes(4, 4));
    root.Write("data/inside.png", PngBytes(4, 4));
    headless::SetDataFolder(root.Path() + "/data");
    EXPECT_TRUE(LoadImageFile("inside.png", 1, 0));
    EXPECT_FALSE(LoadImageFile("../outside.png", 1, 0));
    EXPECT_FALSE(LoadImageFile(root.Path() + "/outside.png", 1, 0));
}

}  // namespace
