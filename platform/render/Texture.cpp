#include "platform/render/Texture.h"

#include <SDL.h>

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

bool pngSize(const std::string& path, int& w, int& h) {
    std::ifstream f(path, std::ios::binary);
    unsigned char head[24];
    if (!f.read(reinterpret_cast<char*>(head), sizeof head)) return false;
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    for (int i = 0; i < 8; ++i)
        if (head[i] != sig[i]) return false;
    auto be32 = [&](int at) {
        return int(head[at]) << 24 | int(head[at + 1]) << 16 | int(head[at + 2]) << 8 |
               int(head[at + 3]);
    };
    w = be32(16);
    h = be32(20);
    return w > 0 && h > 0;
}

}  // namespace engine
