// Writes the game's data folder: every picture, the bitmap font and every sound, made from code.
//   kf_datagen <folder>                            the data folder
//   kf_datagen --contact-sheet <folder> <out.png>  a page of the folder's pictures to look at
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "contact_sheet.h"
#include "picture_table.h"
#include "sounds.h"
#include "wav_writer.h"

namespace {

bool EndsWith(const std::string& s, const std::string& tail) {
    // The length test has to come first: with a shorter `s` the unsigned subtraction would wrap
    // round and compare would throw.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool WritePicture(const std::string& folder, const PictureRow& row) {
    Picture picture = row.draw(row.width, row.height);
    std::string path = folder + "/" + row.path;
    // The extension in the row picks the format, and case counts; a name that does not end in
    // ".jpg" is written as PNG.
    return EndsWith(path, ".jpg") ? SaveJpeg(picture, path) : SavePng(picture, path);
}

int Fail(const std::string& what) {
    std::fprintf(stderr, "kf_datagen: cannot write %s\n", what.c_str());
    return 1;
}

}  // namespace

// The exit status is 0 when everything was written, 1 when something failed and 2 for a wrong
// command line.
int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--contact-sheet") return WriteContactSheet(argv[2], argv[3]) ? 0 : 1;
    if (argc != 2) {
        std::fprintf(stderr, "usage: kf_datagen <data folder> | kf_datagen --contact-sheet <data folder> <out.png>\n");
        return 2;
    }
    const std::string folder = argv[1];
    std::error_code error;
    // A folder that already exists is no error here, so the tool can run again over an earlier
    // data folder.
    for (const char* sub : {"menu", "germs", "sounds"}) {
        std::filesystem::create_directories(folder + "/" + sub, error);
        if (error) return Fail(folder + "/" + sub + ": " + error.message());
    }
    for (const PictureRow& row : PictureTable) {
        if (!WritePicture(folder, row)) return Fail(folder + "/" + row.path);
    }
    // The font's row stands outside PictureTable, so the loop above does not reach it. The first
    // failure ends the run and leaves the files written so far.
    if (!WritePicture(folder, FontRow)) return Fail(folder + "/" + FontRow.path);
    for (const SoundRow& row : SoundTable) {
        if (!WriteWave(folder + "/" + row.path, row.make(), SampleRate)) return Fail(folder + "/" + row.path);
    }
    return 0;
}
