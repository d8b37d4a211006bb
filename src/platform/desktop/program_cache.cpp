/*
 * Keeps linked GL programs on disk as driver binaries. FileFor names the file and Load tries it;
 * after a miss the caller compiles, calling AllowSaving before the link and Save after it. Load
 * and Save compute the same key from the sources and the driver's strings, so a change in either
 * turns the stored file into a miss. Failures are quiet: 0 from Load, a plain return from Save.
 * All but FileFor need a current GL context.
 */
#include "platform/desktop/program_cache.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

// Load refuses a file that does not begin with these bytes, so changing them retires files with an
// older layout.
constexpr char Magic[8] = {'K', 'F', 'P', 'R', 'O', 'G', '0', '1'};
// Far more than any program of ours takes; a larger file is not ours to read.
constexpr std::streamoff MaxFileBytes = 4 << 20;

// What a binary is valid for: the driver that made it and the sources it was made from.
uint64_t KeyOf(const std::string& sources) {
    std::string text = sources;
    for (GLenum name : {GL_VENDOR, GL_RENDERER, GL_VERSION}) {
        const auto* value = reinterpret_cast<const char*>(glGetString(name));
        text += '\n';
        text += value != nullptr ? value : "";
    }
    uint64_t hash = 14695981039346656037ull;   // FNV-1a
    for (unsigned char c : text) {
        hash = (hash ^ c) * 1099511628211ull;
    }
    return hash;
}

// Stored as raw memory: 24 bytes without padding, in the machine's own byte order, with the binary
// right behind it.
struct Header {
    char magic[8];
    uint64_t key;
    uint32_t format;
    uint32_t length;
};

bool BinariesSupported() {
    if (!epoxy_has_gl_extension("GL_ARB_get_program_binary")) {
        return false;
    }
    // A driver can offer the extension and still have no format to save in.
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    return formats > 0;
}

}  // namespace

namespace program_cache {

std::string FileFor(const std::string& name) {
    std::filesystem::path folder;
    // A relative path counts as unset. With XDG_CACHE_HOME=/tmp/c the name sprites gives
    // /tmp/c/kelpfrazzle/sprites.bin.
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache != nullptr && cache[0] == '/') {
        folder = cache;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
        folder = std::filesystem::path(home) / ".cache";
    } else {
        return "";
    }
    return (folder / "kelpfrazzle" / (name + ".bin")).string();
}

void AllowSaving(GLuint program) {
    if (BinariesSupported()) {
        glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    }
}

GLuint Load(const std::string& file, const std::string& sources) {
    if (file.empty() || !BinariesSupported()) {
        return 0;
    }
    std::ifstream in(file, std::ios::binary);
    Header header{};
    // The length is checked before it sizes the vector, so a damaged header cannot ask for
    // gigabytes.
    if (!in.read(reinterpret_cast<char*>(&header), sizeof header) ||
        std::memcmp(header.magic, Magic, sizeof Magic) != 0 || header.key != KeyOf(sources) ||
        header.length == 0 || header.length > MaxFileBytes) {
        return 0;
    }
    std::vector<char> binary(header.length);
    // The file must end exactly where the header says; a shorter or a longer one is refused.
    if (!in.read(binary.data(), static_cast<std::streamsize>(binary.size())) || in.peek() != EOF) {
        return 0;
    }
    const GLuint program = glCreateProgram();
    glProgramBinary(program, header.format, binary.data(), static_cast<GLsizei>(binary.size()));
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    while (glGetError() != GL_NO_ERROR) {
        // A format the driver no longer knows is an error to clear, not a program.
        linked = GL_FALSE;
    }
    if (linked != GL_TRUE) {
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

void Save(const std::string& file, const std::string& sources, GLuint program) {
    if (file.empty() || !BinariesSupported()) {
        return;
    }
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    // The same limit as in Load, so nothing is saved that could not be read back.
    if (length <= 0 || length > MaxFileBytes) {
        return;
    }
    std::vector<char> binary(static_cast<size_t>(length));
    GLenum format = 0;
    glGetProgramBinary(program, length, nullptr, &format, binary.data());
    if (glGetError() != GL_NO_ERROR) {
        return;
    }
    Header header{};
    std::memcpy(header.magic, Magic, sizeof Magic);
    header.key = KeyOf(sources);
    header.format = format;
    header.length = static_cast<uint32_t>(length);

    // Written beside the file and renamed over it, so that another copy of the game starting meanwhile reads
    // the old file or the new one, never half of one.
    std::error_code ignored;
    const std::filesystem::path target(file);
    std::filesystem::create_directories(target.parent_path(), ignored);
    // The process id keeps two running copies of the game from writing the same partial file. It
    // lies in the target's own folder because a rename replaces a file in one step only within one
    // file system.
    const std::filesystem::path partial = target.string() + "." + std::to_string(getpid());
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        out.write(binary.data(), static_cast<std::streamsize>(binary.size()));
        if (!out) {
            out.close();
            std::filesystem::remove(partial, ignored);
            return;
        }
    }
    std::filesystem::rename(partial, target, ignored);
    if (ignored) {
        std::filesystem::remove(partial, ignored);
    }
}

}  // namespace program_cache
