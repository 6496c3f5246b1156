/*
 * Writes, reads and sets aside whole files. New contents go to a sibling file that is flushed and
 * then renamed over the target, and a step that fails after the sibling is opened removes it
 * again. Reading stops as soon as a size limit is passed, and a damaged file can be given a
 * numbered name beside the old one.
 */
#include "platform/SafeFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace fs = std::filesystem;

namespace engine {

namespace {
std::string lastError(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}
}  // namespace

bool writeFileAtomically(const fs::path& path, std::string_view bytes, std::string& error) {
    // The same folder keeps both names on one file system, which rename needs to replace the
    // target in one step. O_TRUNC below drops leftovers of a killed run.
    const fs::path temp = path.string() + ".new";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = lastError(("cannot create " + temp.string()).c_str());
        return false;
    }
    size_t done = 0;
    while (done < bytes.size()) {
        // A write may take fewer bytes than asked: if 4 of 10 go out, the next pass offers the
        // other 6.
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = lastError(("cannot write " + temp.string()).c_str());
            ::close(fd);
            ::unlink(temp.c_str());
            return false;
        }
        done += size_t(n);
    }
    // The flush must precede the rename, or a power cut could leave the new name on contents that
    // never reached the disk.
    if (::fsync(fd) != 0) {
        error = lastError(("cannot flush " + temp.string()).c_str());
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    }
    ::close(fd);
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        error = lastError(("cannot replace " + path.string()).c_str());
        ::unlink(temp.c_str());
        return false;
    }
    // The folder is not flushed: after a power cut it may still name the old
    // file, which is whole too, and a second flush would double the wait.
    return true;
}

bool readFileLimited(const fs::path& path, std::size_t maxBytes, std::string& out,
                     std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = lastError(("cannot open " + path.string()).c_str());
        return false;
    }
    out.clear();
    char buffer[16384];
    while (in) {
        // The last read usually comes up short and sets the fail bit, yet gcount still reports its
        // bytes, so they are kept before the loop ends.
        in.read(buffer, sizeof buffer);
        const auto got = size_t(in.gcount());
        // Exactly maxBytes still passes. On failure out holds the part read so far.
        if (out.size() + got > maxBytes) {
            error = path.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
            return false;
        }
        out.append(buffer, got);
    }
    // Reaching the end also sets the fail bit, so only the bad bit tells a read error.
    if (in.bad()) {
        error = "cannot read " + path.string();
        return false;
    }
    return true;
}

fs::path moveAside(const fs::path& path) {
    std::error_code ec;
    for (int n = 1; n < 10000; ++n) {
        fs::path aside = path.string() + ".corrupt-" + std::to_string(n);
        // With N = 1 and 2 taken, the file becomes number 3. The first free name gets the only
        // attempt.
        if (fs::exists(aside, ec)) continue;
        fs::rename(path, aside, ec);
        return ec ? fs::path() : aside;
    }
    return {};
}

}  // namespace engine
