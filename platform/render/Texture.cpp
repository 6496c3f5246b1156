#include "platform/render/Texture.h"

#include <SDL.h>

namespace engine {

Texture::Texture(std::string name, int width, int height, SDL_Texture* handle)
    : name_(std::move(name)), width_(width), height_(height), handle_(handle) {}

Texture::~Texture() {
    if (handle_) SDL_DestroyTexture(handle_);
}

}  // namespace engine
