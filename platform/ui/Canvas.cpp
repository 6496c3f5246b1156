/*
 * Lays out, draws and hit-tests a tree of UI objects. Drawing and raycasting each walk the
 * hierarchy with a matching walker: both carry the canvas group state down, both visit an object's
 * own graphics before its children, and both stop at nested canvases that sort on their own.
 * Because the two walks agree on order, a later graphic is both painted over and hit before an
 * earlier one. A canvas that starts below other canvases first gathers the groups and masks above
 * it.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"

namespace engine {

namespace {

int layerIndex(const Engine& engine, const std::string& name) {
    // Without a Renderer the default layer list still gives an index, so raycasts keep working.
    if (const Renderer* r = engine.subsystem<Renderer>()) return r->sortingLayers().indexOf(name);
    static const SortingLayers defaults;
    return defaults.indexOf(name);
}

Canvas* parentCanvas(const Object& o) {
    // The search starts one object up, so a canvas does not find itself.
    return o.parent() ? o.parent()->getComponentInParent<Canvas>() : nullptr;
}

void layoutTree(Object& o) {
    if (!o.activeInHierarchy()) return;
    // The grid arranges its children first, then each child's rectangle is applied before its own
    // subtree is visited, since a child is placed relative to its parent.
    if (auto* grid = o.getComponent<GridLayout>(); grid && grid->enabled()) grid->layoutChildren();
    for (auto& ch : o.children()) {
        if (!ch->activeInHierarchy()) continue;
        if (auto* rt = ch->getComponent<RectTransform>()) rt->applyLayout();
        layoutTree(*ch);
    }
}

struct WalkState {
    float alpha = 1;
    bool blocks = true;
    bool interactable = true;
};

// Applies the canvas groups of one object on top of the state of its parent.
WalkState enter(const Object& o, WalkState s) {
    for (CanvasGroup* g : o.getComponents<CanvasGroup>()) {
        if (!g->enabled()) continue;
        // Drops all that came from above: under a parent alpha of 0.5, a group of 0.5 gives 0.25,
        // but 0.5 with this flag. Clearing must come before the group's own values are applied.
        if (g->ignoreParentGroups) s = {};
        s.alpha *= g->alpha;
        s.blocks = s.blocks && g->blocksRaycasts;
        s.interactable = s.interactable && g->interactable;
    }
    return s;
}

Mask* activeMask(const Object& o) {
    Mask* m = o.getComponent<Mask>();
    return m && m->enabled() ? m : nullptr;
}

}  // namespace

void Canvas::awake() {
    if (!object().getComponent<RectTransform>()) object().addComponent<RectTransform>();
}

RectTransform& Canvas::rectTransform() {
    if (auto* rt = object().getComponent<RectTransform>()) return *rt;
    return object().addComponent<RectTransform>();
}

bool Canvas::isRootCanvas() const {
    return parentCanvas(object()) == nullptr;
}

Canvas* Canvas::rootCanvas() {
    Canvas* c = this;
    while (Canvas* p = parentCanvas(c->object())) c = p;
    return c;
}

CanvasMode Canvas::effectiveMode() const {
    // A nested canvas takes the mode of its root; its own renderMode has no effect here.
    return const_cast<Canvas*>(this)->rootCanvas()->renderMode;
}

bool Canvas::drawsOnItsOwn() const {
    return isRootCanvas() || overrideSorting;
}

float Canvas::scaleFactor() const {
    Canvas* root = const_cast<Canvas*>(this)->rootCanvas();
    if (root->renderMode != CanvasMode::Screen) return 1.f;
    auto* scaler = root->object().getComponent<CanvasScaler>();
    if (!scaler || !scaler->enabled()) return 1.f;
    return scaler->scaleFactorFor(float(engine().screenWidth()), float(engine().screenHeight()));
}

float Canvas::sortDepth() const {
    return transform().position().z;
}

void Canvas::onEnable() {
    // Other nested canvases stay unattached, because the walk of the canvas above draws them.
    if (drawsOnItsOwn()) attachTo(engine(), &object());
}

void Canvas::onDisable() {
    detach();
}

void Canvas::layout() {
    placeRoot();
    layoutTree(object());
}

void Canvas::placeRoot() {
    RectTransform& rt = rectTransform();
    if (isRootCanvas() && renderMode == CanvasMode::Screen) {
        // A screen canvas is the frame: centred, one canvas unit = scaleFactor pixels.
        float s = scaleFactor();
        // At 1920x1080 with a factor of 0.5 the canvas measures 3840x2160 units, is scaled by 0.5
        // and sits at (960, 540), so it covers the frame exactly.
        float w = float(engine().screenWidth()), h = float(engine().screenHeight());
        if (rt.anchorMin() != Vec2{0.5f, 0.5f} || rt.anchorMax() != Vec2{0.5f, 0.5f})
            rt.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        if (rt.pivot() != Vec2{0.5f, 0.5f}) rt.setPivot({0.5f, 0.5f});
        rt.setSizeDelta({w / s, h / s});
        transform().setLocalScale({s, s, 1});
        transform().setPosition({w * 0.5f, h * 0.5f, 0});
        // Set last, because it is read from the position assigned just above.
        rt.setAnchoredPosition(transform().localPosition().xy());
    } else if (RectTransform* p = rt.parentRect(); p && !isRootCanvas()) {
        // A world root is left where its Transform puts it; only a nested canvas takes its place
        // from the parent rectangle.
        rt.applyLayout();
    }
}

void Canvas::layoutAll(const Engine& engine) {
    // Roots are enough: layoutTree() reaches the nested canvases below them.
    for (Canvas* c : engine.scene().findObjectsOfType<Canvas>())
        if (c->isRootCanvas() && c->enabled()) c->layout();
}

std::vector<Canvas*> Canvas::drawingCanvases(const Engine& engine) {
    std::vector<Canvas*> out;
    for (Canvas* c : engine.scene().findObjectsOfType<Canvas>())
        if (c->enabled() && c->drawsOnItsOwn()) out.push_back(c);
    return out;
}

namespace {

struct DrawWalker {
    RenderContext& ctx;
    const Camera* camera;

    void walk(Object& o, WalkState parent, bool isRoot) {
        if (!o.activeInHierarchy()) return;
        if (!isRoot) {
            // Such a canvas has its own draw call and would otherwise appear twice. The starting
            // object is exempt, as it may be that very canvas.
            if (auto* c = o.getComponent<Canvas>(); c && c->enabled() && c->overrideSorting) return;
        }
        WalkState s = enter(o, parent);
        GraphicDrawState gs{s.alpha};
        Mask* mask = activeMask(o);
        for (Graphic* g : o.getComponents<Graphic>()) {
            if (!g->enabled()) continue;
            if (mask && !mask->showMaskGraphic) continue;
            g->drawGraphic(ctx, gs);
        }
        // Stays None for a plain rectangular mask, and also when beginShapedMask() offers no
        // shape; both then clip to the rectangle. Each of the three ways in has its own way out
        // after the children, and the pairs must stay matched.
        MaskShaping shaping = MaskShaping::None;
        if (mask) {
            Rect r = mask->screenRect(camera);
            if (mask->shapeFromImage) shaping = ctx.beginShapedMask(r);
            if (shaping == MaskShaping::Stencil) {
                // Stencil shaping needs the shape before the children are drawn, Layer shaping
                // after them.
                drawShape(o);
                ctx.cutToShape();
            } else if (shaping == MaskShaping::None) {
                ctx.pushClip(r);
            }
        }
        for (auto& ch : o.children()) walk(*ch, s, false);
        if (shaping == MaskShaping::Layer) {
            // Cut what the children drew to the mask image's own alpha.
            ctx.setBlendOverride(BlendMode::MaskMultiply);
            drawShape(o);
            // Reset before the layer ends, so the multiply mode does not leak into later drawing.
            ctx.setBlendOverride(std::nullopt);
            ctx.endLayer();
        } else if (shaping == MaskShaping::Stencil) {
            // The same shape is drawn a second time to take back the cut, so the mask's graphics
            // must draw alike both times.
            ctx.beginUnshape();
            drawShape(o);
            ctx.endShapedMask();
        } else if (mask) {
            ctx.popClip();
        }
    }

    // The mask's own pictures, opaque, as the shape they give.
    void drawShape(Object& o) {
        // Ignores showMaskGraphic and the group alpha: a hidden or faded mask image still cuts at
        // full strength.
        for (Graphic* g : o.getComponents<Graphic>())
            if (g->enabled()) g->drawGraphic(ctx, GraphicDrawState{1, true});
    }
};

}  // namespace

void Canvas::draw(RenderContext& ctx) {
    // Layout runs again here, so changes made since the last layout show in this picture.
    layout();
    if (effectiveMode() == CanvasMode::World && !ctx.camera()) return;
    DrawSpace before = ctx.space();
    ctx.setSpace(effectiveMode() == CanvasMode::World ? DrawSpace::World : DrawSpace::Screen);
    // A nested canvas drawn on its own still obeys the groups and masks above it.
    WalkState start;
    int clips = 0;
    if (!isRootCanvas()) {
        std::vector<Object*> chain;
        // Collected from the inside out and walked in reverse, because a group with
        // ignoreParentGroups may only cancel what lies above it.
        for (Object* a = object().parent(); a; a = a->parent()) chain.push_back(a);
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            start = enter(**it, start);
            if (Mask* m = activeMask(**it)) {
                ctx.pushClip(m->screenRect(ctx.camera()));
                // Counted so that exactly as many clips are popped after the walk.
                ++clips;
            }
        }
    }
    DrawWalker{ctx, ctx.camera()}.walk(object(), start, true);
    while (clips-- > 0) ctx.popClip();
    ctx.setSpace(before);
}

namespace {

struct HitWalker {
    Vec2 screen;
    Vec3 origin;  // the pointer in the canvas's space
    const Camera* camera;
    bool overlay;
    int layer;
    int order;
    std::vector<RaycastResult>& out;
    int index = 0;

    void walk(Object& o, WalkState parent, bool isRoot) {
        if (!o.activeInHierarchy()) return;
        if (!isRoot) {
            if (auto* c = o.getComponent<Canvas>(); c && c->enabled() && c->overrideSorting) return;
        }
        WalkState s = enter(o, parent);
        Mask* mask = activeMask(o);
        for (Graphic* g : o.getComponents<Graphic>()) {
            if (!g->enabled()) continue;
            // Counts every enabled graphic, even one that cannot be hit, so the index follows the
            // drawing order: the third graphic gets depth 3 and lies in front of the second.
            ++index;
            if (!s.blocks || !g->raycastTarget) continue;
            RectTransform& rt = g->rectTransform();
            Vec2 local;
            // Fails when the point has no place in the rectangle's plane, and the graphic is then
            // passed over.
            if (!rt.worldToLocal(origin, local)) continue;
            if (!rt.rect().contains(local) || !g->hitLocal(local)) continue;
            RaycastResult r;
            r.object = &o;
            r.source = g;
            r.overlay = overlay;
            r.ui = true;
            r.sortingLayer = layer;
            r.sortingOrder = order;
            r.depth = index;
            Vec3 wp = o.transform().transformPoint({local.x, local.y, 0});
            r.worldPosition = wp;
            // Measured along z from the camera; overlay hits are ordered by depth and keep 0.
            r.distance = camera && !overlay ? wp.z - camera->transform().position().z : 0;
            r.screenPosition = screen;
            out.push_back(r);
        }
        // The object's own graphics were tested before this; its mask limits only the children.
        if (mask && !mask->containsScreenPoint(screen, camera)) return;
        for (auto& ch : o.children()) walk(*ch, s, false);
    }
};

}  // namespace

void Canvas::raycast(Vec2 screen, const Camera* camera, std::vector<RaycastResult>& out) {
    bool world = effectiveMode() == CanvasMode::World;
    if (world && !camera) return;
    // A world canvas is visible only inside the camera's part of the screen, so a point outside it
    // hits nothing.
    if (world && !camera->pixelRect().contains(screen)) return;
    Vec3 origin =
        world ? camera->screenToWorld({screen.x, screen.y, 0}) : Vec3{screen.x, screen.y, 0};
    WalkState start;
    if (!isRootCanvas()) {
        std::vector<Object*> chain;
        for (Object* a = object().parent(); a; a = a->parent()) chain.push_back(a);
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            start = enter(**it, start);
            // A miss on one mask above hides the whole canvas at this point.
            if (Mask* m = activeMask(**it); m && !m->containsScreenPoint(screen, camera)) return;
        }
    }
    // index is left to its default of 0, so depths start at 1 for each canvas.
    HitWalker w{screen,       origin, camera, !world, layerIndex(engine(), sortingLayerName),
                sortingOrder, out};
    w.walk(object(), start, true);
}

}  // namespace engine
