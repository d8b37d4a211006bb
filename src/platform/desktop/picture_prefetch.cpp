/*
 * Decodes a folder's pictures on up to four threads before they are asked for. Start lists the
 * files as jobs and launches the workers, which walk the list and claim jobs through an atomic
 * flag; Load hands over a finished block, waits for one in progress, or makes it itself. The list
 * is read without a lock, so it changes only while no worker runs: Start fills it before launching
 * them, and Stop joins them before clearing it.
 */
#include "platform/desktop/picture_prefetch.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

constexpr unsigned MaxWorkers = 4;

// A job is claimed once, by a worker or by Load when it gets there first: nobody waits for work not begun.
struct Job {
    std::string path;
    std::atomic<bool> claimed{false};
    bool taken = false;        // by Load; only the main thread looks
    // Guarded by gMutex from here on.
    bool done = false;
    bool leftToLoad = false;   // beyond what may be held ahead: Load makes it
    int64_t pixels = 0;        // counted in gPixelsAhead until loaded
    std::optional<AtlasBlock> result;
};

std::vector<std::unique_ptr<Job>> gJobs;
std::vector<std::thread> gWorkers;
std::mutex gMutex;
std::condition_variable gFinished;
std::atomic<int64_t> gPixelsAhead{0};
int64_t gMaxPixelsAhead = 0;

// A failed exchange puts the current total into held, so the limit is tested again before each
// try. With a limit of 8388608 and 8000000 held, a 600 x 600 picture fits (8360000), while one of
// 1000 x 500 does not (8500000).
bool ReserveAhead(int64_t pixels) {
    int64_t held = gPixelsAhead.load();
    do {
        if (held + pixels > gMaxPixelsAhead) {
            return false;
        }
    } while (!gPixelsAhead.compare_exchange_weak(held, held + pixels));
    return true;
}

std::optional<AtlasBlock> MakeFromFile(const std::string& path, const ImageAdmission& admit = {}) {
    const auto picture = DecodeImageFile(path, admit);
    return picture ? MakeAtlasBlock(*picture) : std::nullopt;
}

void Work() {
    for (const auto& job : gJobs) {
        if (job->claimed.exchange(true)) {
            continue;
        }
        int64_t reserved = 0;
        bool refused = false;
        // The reservation is made from inside the decode, once the picture's size is known; a
        // refused picture takes no share of the limit.
        std::optional<AtlasBlock> block = MakeFromFile(job->path, [&reserved, &refused](int32_t width, int32_t height) {
            const int64_t pixels = int64_t{width} * height;
            refused = !ReserveAhead(pixels);
            reserved = refused ? 0 : pixels;
            return !refused;
        });
        // A file that failed after its size was admitted gives its pixels back.
        if (!block) {
            gPixelsAhead -= reserved;
            reserved = 0;
        }
        {
            // Load reads these fields under the same mutex once done is set, so they are all
            // written together.
            const std::lock_guard<std::mutex> lock(gMutex);
            job->result = std::move(block);
            job->pixels = reserved;
            job->leftToLoad = refused;
            job->done = true;
        }
        gFinished.notify_all();
    }
}

bool IsPicture(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".png" || extension == ".jpg" || extension == ".jpeg";
}

}  // namespace

namespace picture_prefetch {

void Start(const std::string& folder, int64_t maxPixelsAhead) {
    Stop();
    gMaxPixelsAhead = maxPixelsAhead;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file(error) && IsPicture(it->path())) {
            auto job = std::make_unique<Job>();
            // Named as the data folder's paths are: the folder, a slash, the name below it.
            job->path = folder + "/" + std::filesystem::relative(it->path(), folder, error).generic_string();
            gJobs.push_back(std::move(job));
        }
    }
    // hardware_concurrency may return 0, hence the floor of one; a folder without pictures still
    // gives no workers, as the job count is part of the minimum.
    const unsigned workers = std::min({MaxWorkers, std::max(1u, std::thread::hardware_concurrency()),
                                       static_cast<unsigned>(gJobs.size())});
    for (unsigned i = 0; i < workers; ++i) {
        gWorkers.emplace_back(Work);
    }
}

std::optional<AtlasBlock> Load(const std::string& fullPath, const ImageAdmission& admit) {
    const auto found = std::find_if(gJobs.begin(), gJobs.end(), [&fullPath](const auto& job) {
        return !job->taken && job->path == fullPath;
    });
    if (found == gJobs.end()) {
        return MakeFromFile(fullPath, admit);
    }
    Job& job = **found;
    // Taken either way: a second load of the same file makes it again, as it would without the prefetch.
    job.taken = true;
    // Winning the claim here makes the workers skip the job, so the file is not made twice.
    if (!job.claimed.exchange(true)) {
        return MakeFromFile(fullPath, admit);
    }
    std::unique_lock<std::mutex> lock(gMutex);
    gFinished.wait(lock, [&job] { return job.done; });
    // The block leaves the workers' share, which makes room for pictures not yet begun.
    gPixelsAhead -= job.pixels;
    job.pixels = 0;
    if (job.leftToLoad) {
        lock.unlock();
        return MakeFromFile(fullPath, admit);
    }
    std::optional<AtlasBlock> block = std::move(job.result);
    job.result.reset();
    // The worker knew only its own limit, so the caller's is applied to the finished block here.
    if (block && admit && !admit(block->pictureWidth, block->pictureHeight)) {
        return std::nullopt;
    }
    return block;
}

void Stop() {
    for (const auto& job : gJobs) {
        // Claiming the jobs makes the workers pass over the rest; join then waits only for
        // pictures already being made.
        job->claimed = true;
    }
    for (std::thread& worker : gWorkers) {
        worker.join();
    }
    gWorkers.clear();
    gJobs.clear();
    gPixelsAhead = 0;
}

}  // namespace picture_prefetch
