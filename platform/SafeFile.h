#pragma once
// Save files that survive a crash: a new version is written beside the old
// one, flushed to the disk and only then moved over it, so a process killed
// half-way (or a full disk) leaves the old file whole. A file that cannot be
// read is moved aside rather than overwritten, so nothing is lost for good.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Replaces the file at path with bytes. False (and error set) when the new
// contents could not be made complete on disk; the old file is then untouched.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         std::string& error);

// Reads a whole file of at most maxBytes. False (and error set) when it cannot
// be read or is larger.
bool readFileLimited(const std::filesystem::path& path, std::size_t maxBytes, std::string& out,
                     std::string& error);

// Renames a damaged file to path + ".corrupt-N" with the first free N and
// returns the new path; empty if it could not be moved.
std::filesystem::path moveAside(const std::filesystem::path& path);

}  // namespace engine
