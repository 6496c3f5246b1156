// What the game ships: the stripped executable plus every asset file, in MB
// (10^6 bytes).
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

// Strips a temporary copy of the game found beside this program, measures it, then adds up the
// asset tree and prints the sizes.
int main() {
    const fs::path game = fs::read_symlink("/proc/self/exe").parent_path() / "carwash";
    // The process id keeps runs at the same time from sharing a copy.
    const fs::path stripped =
        fs::temp_directory_path() / ("carwash-size-" + std::to_string(getpid()));
    const std::string command = "strip -o '" + stripped.string() + "' '" + game.string() + "'";
    std::error_code ec;
    if (std::system(command.c_str()) != 0 || !fs::exists(stripped, ec)) {
        std::fprintf(stderr, "size_bench: cannot strip %s\n", game.c_str());
        return 1;
    }
    // The size has to be read before the copy is removed.
    const double binary = double(fs::file_size(stripped));
    fs::remove(stripped, ec);
    double assets = 0, sounds = 0;
    for (const auto& entry : fs::recursive_directory_iterator(CARWASH_ASSET_DIR)) {
        if (!entry.is_regular_file()) continue;
        assets += double(entry.file_size());
        // Sounds are already counted in assets, so the shipped total leaves this sum out; only
        // files directly in a folder named sounds count here.
        if (entry.path().parent_path().filename() == "sounds") sounds += double(entry.file_size());
    }
    std::printf("BENCH size.binary_mb %.2f MB\n", binary / 1e6);
    std::printf("BENCH size.assets_mb %.2f MB\n", assets / 1e6);
    std::printf("BENCH size.sounds_mb %.2f MB\n", sounds / 1e6);
    std::printf("BENCH size.shipped_mb %.2f MB\n", (binary + assets) / 1e6);
    return 0;
}
