#include "platform/render/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace engine {

Texture::Texture(std::string name, int width, int height, SDL_Texture* handle)
    : name_(std::move(name)), width_(width), height_(height), handle_(handle) {}

Texture::~Texture() {
    if (handle_) SDL_DestroyTexture(handle_);
}

void Texture::takeIn() const {
    request_ = nullptr;  // decoded here, if no worker has it
    auto upload = std::move(upload_);
    upload_ = nullptr;
    handle_ = upload();
}

namespace {
// Smaller pictures stay on the GPU when hidden: decoding them again would
// cost more than they weigh.
constexpr int kReleaseArea = 512 * 512;
}  // namespace

void Texture::removeViewer() {
    if (--viewers_ > 0 || !handle_ || !reload_ || width_ * height_ < kReleaseArea) return;
    SDL_DestroyTexture(handle_);
    handle_ = nullptr;
    reload_();
}

bool pictureSize(const std::string& path, int& w, int& h) {
    std::ifstream f(path, std::ios::binary);
    unsigned char head[30] = {};
    f.read(reinterpret_cast<char*>(head), sizeof head);
    if (f.gcount() < 24) return false;
    auto be32 = [&](int at) {
        return int(head[at]) << 24 | int(head[at + 1]) << 16 | int(head[at + 2]) << 8 |
               int(head[at + 3]);
    };
    auto le24 = [&](int at) {
        return int(head[at]) | int(head[at + 1]) << 8 | int(head[at + 2]) << 16;
    };
    static const unsigned char png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (std::memcmp(head, png, 8) == 0) {
        w = be32(16);
        h = be32(20);
    } else if (std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "WEBP", 4) == 0) {
        if (std::memcmp(head + 12, "VP8L", 4) == 0 && head[20] == 0x2f) {
            const uint32_t bits = uint32_t(le24(21)) | uint32_t(head[24]) << 24;
            w = int(bits & 0x3fff) + 1;
            h = int(bits >> 14 & 0x3fff) + 1;
        } else if (std::memcmp(head + 12, "VP8X", 4) == 0) {
            w = le24(24) + 1;
            h = le24(27) + 1;
        } else if (std::memcmp(head + 12, "VP8 ", 4) == 0) {
            w = (int(head[26]) | int(head[27]) << 8) & 0x3fff;
            h = (int(head[28]) | int(head[29]) << 8) & 0x3fff;
        } else {
            return false;
        }
    } else {
        return false;
    }
    return w > 0 && h > 0;
}

namespace {
// Clear cells are found on this grid (texture pixels). A cell counts as
// visible when anything within kMargin pixels of it is, so that filtering a
// scaled picture never reads a visible texel from a cell left out.
constexpr int kCell = 32;
constexpr int kMargin = 2;
// Pictures smaller than this, or clear over less of their area, are drawn whole.
constexpr int kMinArea = 512 * 512;
constexpr float kMinClear = 0.4f;
}  // namespace

void Texture::learnCoverage(const uint8_t* rgba, int pitch) {
    takeCoverage(coverageOf(rgba, width_, height_, pitch));
}

Texture::Coverage Texture::coverageOf(const uint8_t* rgba, int w, int h, int pitch) {
    Coverage out;
    bool& opaque = out.opaque;
    std::vector<Rect>& visibleParts = out.visibleParts;
    opaque = true;
    if (w <= 0 || h <= 0) return out;
    const int cols = (w + kCell - 1) / kCell, rows = (h + kCell - 1) / kCell;
    std::vector<uint8_t> seen(size_t(cols) * rows, 0);
    for (int y = 0; y < h; ++y) {
        const uint8_t* p = rgba + size_t(y) * pitch;
        for (int x = 0; x < w; ++x) {
            const uint8_t a = p[x * 4 + 3];
            if (a != 255) opaque = false;
            if (a == 0) continue;
            // Every cell within the margin of this pixel is visible.
            const int c0 = std::max(0, (x - kMargin) / kCell);
            const int c1 = std::min(cols - 1, (x + kMargin) / kCell);
            const int r0 = std::max(0, (y - kMargin) / kCell);
            const int r1 = std::min(rows - 1, (y + kMargin) / kCell);
            for (int r = r0; r <= r1; ++r)
                for (int c = c0; c <= c1; ++c) seen[size_t(r) * cols + c] = 1;
        }
    }
    if (opaque || w * h < kMinArea) return out;
    const auto visible = std::count(seen.begin(), seen.end(), 1);
    if (float(seen.size() - visible) < kMinClear * float(seen.size())) return out;
    // Runs of visible cells along each row, joined with the same run in the row above.
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols;) {
            if (!seen[size_t(r) * cols + c]) {
                ++c;
                continue;
            }
            int end = c;
            while (end < cols && seen[size_t(r) * cols + end]) ++end;
            const Rect run{float(c * kCell), float(r * kCell),
                           float(std::min(w, end * kCell) - c * kCell),
                           float(std::min(h, (r + 1) * kCell) - r * kCell)};
            auto above = std::find_if(visibleParts.begin(), visibleParts.end(), [&](const Rect& p) {
                return p.x == run.x && p.w == run.w && p.yMax() == run.y;
            });
            if (above != visibleParts.end())
                above->h += run.h;
            else
                visibleParts.push_back(run);
            c = end;
        }
    }
    return out;
}

}  // namespace engine
