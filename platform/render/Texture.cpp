#include "platform/render/Texture.h"

#include <SDL.h>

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
    auto upload = std::move(upload_);
    upload_ = nullptr;
    handle_ = upload();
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

}  // namespace engine
