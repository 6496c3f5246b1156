/*
 * Cuts nested masks with direct OpenGL calls placed between SDL's batched draws. Level n owns bit
 * n-1 of a pixel's stencil value, so a pixel inside masks 1 to d has its low d bits set. After
 * clear(), each mask goes beginShape(), picture, cut(), contents, beginUnshape(), the same picture
 * again, end(); a deeper mask opens and closes entirely within the contents.
 */
#include "platform/render/StencilMask.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <cstring>

namespace engine {

struct StencilMask::Gl {
    void(APIENTRY* enable)(GLenum);
    void(APIENTRY* disable)(GLenum);
    void(APIENTRY* stencilFunc)(GLenum, GLint, GLuint);
    void(APIENTRY* stencilOp)(GLenum, GLenum, GLenum);
    void(APIENTRY* stencilMask)(GLuint);
    void(APIENTRY* colorMask)(GLboolean, GLboolean, GLboolean, GLboolean);
    void(APIENTRY* alphaFunc)(GLenum, GLclampf);
    void(APIENTRY* clearStencil)(GLint);
    void(APIENTRY* clear)(GLbitfield);
    void(APIENTRY* getIntegerv)(GLenum, GLint*);
    GLenum(APIENTRY* getError)();
};

namespace {
// A mask's picture marks a pixel where it is at least half opaque.
constexpr float kOpaqueEnough = 0.5f;

template <class F>
bool load(F& f, const char* name) {
    f = reinterpret_cast<F>(SDL_GL_GetProcAddress(name));
    return f != nullptr;
}

GLuint bit(int depth) {
    return 1u << (depth - 1);
}
// bitsUpTo(3) is 7, while bit(3) is 4. bitsUpTo(0) is 0, a compare mask that lets every pixel
// pass, as the outermost mask needs.
GLuint bitsUpTo(int depth) {
    return (1u << depth) - 1;
}
}  // namespace

std::unique_ptr<StencilMask> StencilMask::create(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 ||
        std::strcmp(info.name, "opengl") != 0)
        return nullptr;
    auto gl = std::make_unique<Gl>();
    if (!load(gl->enable, "glEnable") || !load(gl->disable, "glDisable") ||
        !load(gl->stencilFunc, "glStencilFunc") || !load(gl->stencilOp, "glStencilOp") ||
        !load(gl->stencilMask, "glStencilMask") || !load(gl->colorMask, "glColorMask") ||
        !load(gl->alphaFunc, "glAlphaFunc") || !load(gl->clearStencil, "glClearStencil") ||
        !load(gl->clear, "glClear") || !load(gl->getIntegerv, "glGetIntegerv") ||
        !load(gl->getError, "glGetError"))
        return nullptr;
    // Just made by SDL_CreateRenderer: the renderer's context is the current one.
    SDL_GLContext context = SDL_GL_GetCurrentContext();
    if (!context) return nullptr;
    GLint bits = 0;
    gl->getIntegerv(GL_STENCIL_BITS, &bits);
    // The alpha test is what lets a picture mark only its own shape.
    gl->alphaFunc(GL_GREATER, kOpaqueEnough);
    // Each level needs its own bit, hence kMaxDepth of them. The error check catches a context
    // without the alpha test, where alphaFunc has just failed.
    if (bits < kMaxDepth || gl->getError() != GL_NO_ERROR) return nullptr;
    return std::unique_ptr<StencilMask>(new StencilMask(renderer, context, std::move(gl)));
}

StencilMask::StencilMask(SDL_Renderer* renderer, void* context, std::unique_ptr<Gl> gl)
    : renderer_(renderer),
      window_(SDL_RenderGetWindow(renderer)),
      context_(context),
      gl_(std::move(gl)) {}

StencilMask::~StencilMask() = default;

void StencilMask::flush() const {
    SDL_RenderFlush(renderer_);
    // With two renderers (two engines in one test) the other's context may be current.
    if (SDL_GL_GetCurrentContext() != context_) SDL_GL_MakeCurrent(window_, context_);
}

void StencilMask::clear() {
    flush();
    depth_ = 0;
    gl_->disable(GL_STENCIL_TEST);
    // glClear obeys the stencil write mask, and keepInside() leaves that at 0, so it is opened
    // first.
    gl_->stencilMask(0xff);
    gl_->clearStencil(0);
    // SDL's own clear has just run, with its scissor off: the whole frame.
    gl_->clear(GL_STENCIL_BUFFER_BIT);
}

void StencilMask::keepInside(int depth) const {
    // Contents test the marks but must not change them. At depth 2 a pixel passes where its value
    // & 3 is 3.
    gl_->stencilMask(0);
    gl_->stencilFunc(GL_EQUAL, GLint(bitsUpTo(depth)), bitsUpTo(depth));
}

void StencilMask::beginShape() {
    SDL_assert(depth_ < kMaxDepth && "StencilMask: nested deeper than kMaxDepth; use a layer");
    flush();
    ++depth_;
    gl_->enable(GL_STENCIL_TEST);
    gl_->enable(GL_ALPHA_TEST);
    gl_->colorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // Marked only inside the masks around it.
    gl_->stencilMask(bit(depth_));
    // The reference serves both the test and the write. At depth 2 it is 3: the compare mask 1
    // checks only the outer mask's bit, and the write mask 2 lets GL_REPLACE set only the new one.
    gl_->stencilFunc(GL_EQUAL, GLint(bitsUpTo(depth_)), bitsUpTo(depth_ - 1));
    gl_->stencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
}

void StencilMask::cut() {
    flush();
    gl_->disable(GL_ALPHA_TEST);
    gl_->colorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    keepInside(depth_);
}

void StencilMask::beginUnshape() {
    flush();
    gl_->enable(GL_ALPHA_TEST);
    gl_->colorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    gl_->stencilMask(bit(depth_));
    // Every pixel passes and the reference 0 is written through this level's bit, with the
    // GL_REPLACE set in beginShape(). The picture must be drawn just as before, or leftover marks
    // would show up in the next mask at this level.
    gl_->stencilFunc(GL_ALWAYS, 0, 0);
}

void StencilMask::end() {
    flush();
    gl_->disable(GL_ALPHA_TEST);
    gl_->colorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Lowered first, so that keepInside() restores the test of the enclosing mask: from 2 to 1, it
    // compares bit 0 alone.
    --depth_;
    if (depth_ == 0) {
        gl_->disable(GL_STENCIL_TEST);
        gl_->stencilMask(0xff);
    } else {
        keepInside(depth_);
    }
}

}  // namespace engine
