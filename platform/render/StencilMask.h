#pragma once
// Shaped masks in the frame's stencil buffer, under SDL's OpenGL renderer:
// a mask's picture marks the pixels where it is opaque enough, and the draws
// inside it are kept to those pixels. No offscreen picture, so no switch of
// render target and no clear of one (each costs a full flush on a software
// rasterizer). One stencil bit per nesting level, eight at most.
//
// SDL keeps the GL state it sets itself cached (blend, scissor, textures,
// shaders); this touches only what SDL never does (stencil, colour mask,
// alpha test) and flushes SDL's queued draws before each change, so the two
// never see the other's state half set.
#include <memory>

struct SDL_Renderer;
struct SDL_Window;

namespace engine {

class StencilMask {
public:
    // Null where the frame has no stencil buffer or the renderer is not
    // OpenGL with its alpha test (the caller then shapes masks with layers).
    static std::unique_ptr<StencilMask> create(SDL_Renderer* renderer);
    ~StencilMask();

    static constexpr int kMaxDepth = 8;
    int depth() const { return depth_; }

    // Every frame, before any mask: no pixel marked.
    void clear();
    // Draws sent until cut() mark the pixels of a new, nested mask instead
    // of drawing (only inside the masks around it).
    void beginShape();
    // Draws from now on stay inside the shape.
    void cut();
    // Draws sent until end() take the same shape out again; then the draws
    // go back to the masks around it (or to no mask).
    void beginUnshape();
    void end();

private:
    struct Gl;
    StencilMask(SDL_Renderer* renderer, void* context, std::unique_ptr<Gl> gl);
    void flush() const;
    void keepInside(int depth) const;  // draws visible inside masks 1..depth

    SDL_Renderer* renderer_;
    SDL_Window* window_;
    void* context_;  // the renderer's OpenGL context (SDL_GLContext)
    std::unique_ptr<Gl> gl_;
    int depth_ = 0;
};

}  // namespace engine
