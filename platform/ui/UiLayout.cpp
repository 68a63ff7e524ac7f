/*
 * Computes the screen and clip rectangles of all widgets from a flat picture of the widget trees.
 * layout() rebuilds that picture if the trees changed, refreshes the draw order, then walks the
 * nodes with parents before children. A parent that is a layout group or scroll view writes its
 * children's rectangles into slots_, and each child picks its slot up on its turn or else follows
 * its anchors. The nodes hold plain pointers into the scene, so after a tree changes layout() must
 * run before the reading functions at the end are used.
 */
#include "platform/ui/UiLayout.h"

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace engine {

UiLayout& uiLayout(Engine& engine) { return engine.service<UiLayout>(); }

// Every widget is laid out when the picture is taken and when the screen changes; in the frames
// between, only the active ones are: an inactive widget's subtree is inactive all through, and is
// passed over whole until it shows again.
void UiLayout::layout() {
    bool everything = false;
    // The version comparison is the cheap test; the closer look at the trees happens only when
    // something in the hierarchy moved.
    if (builtVersion_ != engine_.hierarchyVersion() && widgetTreesChanged()) {
        rebuild();
        everything = true;
    }
    builtVersion_ = engine_.hierarchyVersion();
    const Screen& screen = engine_.screen();
    if (screen.bounds() != screen_ || screen.safeRect() != safe_ || screen.pixelRatio != pixelRatio_) {
        screen_ = screen.bounds();
        safe_ = screen.safeRect();
        pixelRatio_ = screen.pixelRatio;
        everything = true;
    }
    sortDrawOrder();
    // Slots last for one pass. In slotted_, 0 means the anchors decide, 1 a slot given by a group,
    // and 2 a slot that scrolls and is clipped to the parent.
    slots_.assign(nodes_.size(), Rect{});
    slotted_.assign(nodes_.size(), 0);
    for (std::size_t i = 0; i < nodes_.size();) {
        Node& node = nodes_[i];
        // Set before the children are reached, as their own chainActive() reads it.
        node.active = chainActive(node);
        if (node.active || everything) {
            layoutNode(i++);
            continue;
        }
        // A node's descendants lie directly after it, up to end, so the whole subtree can be
        // marked and jumped over.
        for (std::size_t k = i; k < node.end; ++k) nodes_[k].active = false;
        i = node.end;
    }
}

// ---- the picture of the widget tree ------------------------------------------------------------

// A picture's tree changed or went, or a new root came that is a widget root. The roots of a
// match's characters and effects come and go all the time; only a new one is looked at.
bool UiLayout::widgetTreesChanged() {
    // An emptied reference means the root is gone. This comes first because the nodes may then
    // point at objects that no longer exist.
    for (const WidgetRoot& each : widgetRoots_)
        if (!each.object || each.object->treeStamp() != each.stamp) return true;
    if (seenRootsVersion_ == engine_.rootsVersion()) return false;
    seenRootsVersion_ = engine_.rootsVersion();
    bool added = false;
    std::size_t roots = 0;
    for (Scene* scene : {&engine_.activeScene(), &engine_.keptScene()})
        scene->roots().walk([&](GameObject& root) {
            ++roots;
            // After one new widget root is found the others need no check, but the walk goes on,
            // since forgetGoneRoots() needs the full count.
            if (added || !isWidgetRoot(root)) return;
            added = std::none_of(widgetRoots_.begin(), widgetRoots_.end(),
                                 [&](const WidgetRoot& each) { return each.object.get() == &root; });
        });
    forgetGoneRoots(roots);
    return added;
}

void UiLayout::rebuild() {
    nodes_.clear();
    widgetRoots_.clear();
    std::size_t roots = 0;
    for (Scene* scene : {&engine_.activeScene(), &engine_.keptScene()})
        scene->roots().walk([&](GameObject& root) {
            ++roots;
            if (!isWidgetRoot(root)) return;
            widgetRoots_.push_back({Ref<GameObject>(root), root.treeStamp()});
            addTree(root, -1, -1, -1);
        });
    forgetGoneRoots(roots);
    // Emptied so that sortDrawOrder() cannot keep the old order when the new picture happens to
    // have as many nodes as the old.
    drawOrder_.clear();
    sortOrders_.clear();
    seenRootsVersion_ = engine_.rootsVersion();
}

// The roots of characters and effects come and go all match long: once the roots looked at are
// well more than there are, those gone since are let go.
void UiLayout::forgetGoneRoots(std::size_t roots) {
    // With 10 roots the sweep waits until more than 84 are remembered, which keeps it rare while
    // still bounding the map.
    if (rootsSeen_.size() > 2 * roots + 64)
        std::erase_if(rootsSeen_, [](auto& each) { return each.second.object.get() != each.first; });
}

bool UiLayout::isWidgetRoot(GameObject& root) {
    RootSeen& seen = rootsSeen_[&root];
    // The map is keyed by address, and a new object may get the address of one that is gone. The
    // reference tells them apart, and the entry then starts afresh.
    if (seen.object.get() != &root) seen = RootSeen{Ref<GameObject>(root), 0, false};
    // Components are searched only when their number differs from last time, so roots seen before
    // cost little.
    if (seen.components != root.components().size()) {
        seen.components = root.components().size();
        seen.widgetRoot = root.getComponent<Canvas>() && root.getComponent<RectTransform>();
    }
    return seen.widgetRoot;
}

// Objects without a rectangle (a 3D model under a panel) are passed through: their widget
// descendants hang from the nearest ancestor that has one.
void UiLayout::addTree(GameObject& object, int parent, int rootCanvas, int layer) {
    auto* rect = object.getComponent<RectTransform>();
    int here = parent;
    if (rect) {
        // Nodes refer to each other by index because the vector may move its elements as it grows
        // during the recursion.
        here = int(nodes_.size());
        Node node;
        node.object = &object;
        node.rect = rect;
        node.canvas = object.getComponent<Canvas>();
        node.group = object.getComponent<LayoutGroup>();
        node.scroll = object.getComponent<ScrollView>();
        node.parent = parent;
        node.rootCanvas = rootCanvas < 0 ? here : rootCanvas;
        // The layer is the nearest canvas at or above the widget, whose sortOrder places it in the
        // draw order; rootCanvas is the outermost one, which sets the scale.
        node.layer = node.canvas ? here : layer;
        // False when objects without a rectangle lie between the two; a layout group arranges
        // direct children only.
        node.direct = parent >= 0 && object.parent() == nodes_[std::size_t(parent)].object;
        nodes_.push_back(std::move(node));
        if (parent >= 0) nodes_[std::size_t(parent)].children.push_back(here);
        rootCanvas = nodes_[std::size_t(here)].rootCanvas;
        layer = nodes_[std::size_t(here)].layer;
    }
    for (auto& child : object.children()) addTree(*child, here, rootCanvas, layer);
    // Known only once all descendants have been added: end is the index just past the last of
    // them.
    if (rect) nodes_[std::size_t(here)].end = nodes_.size();
}

void UiLayout::sortDrawOrder() {
    if (drawOrder_.size() == nodes_.size()) {
        // Compares each canvas's sortOrder with the one remembered, in node order, so a frame in
        // which none changed skips the sort.
        std::size_t canvas = 0;
        bool same = true;
        for (auto& node : nodes_)
            if (node.canvas) same = same && canvas < sortOrders_.size() && sortOrders_[canvas++] == node.canvas->sortOrder;
        if (same && canvas == sortOrders_.size()) return;
    }
    sortOrders_.clear();
    for (auto& node : nodes_)
        if (node.canvas) sortOrders_.push_back(node.canvas->sortOrder);
    drawOrder_.resize(nodes_.size());
    for (std::size_t i = 0; i < nodes_.size(); ++i) drawOrder_[i] = int(i);
    // The sort has to be stable: widgets with equal sortOrder stay in tree order, so children come
    // after their parents and later siblings after earlier ones.
    std::stable_sort(drawOrder_.begin(), drawOrder_.end(), [&](int a, int b) {
        const int layerA = nodes_[std::size_t(a)].layer;
        const int layerB = nodes_[std::size_t(b)].layer;
        return nodes_[std::size_t(layerA)].canvas->sortOrder < nodes_[std::size_t(layerB)].canvas->sortOrder;
    });
}

// ---- one pass ----------------------------------------------------------------------------------

bool UiLayout::chainActive(const Node& node) const {
    // Only the objects from this node up to its parent node are tested, including those without a
    // rectangle in between; the parent's stored flag answers for everything above.
    const GameObject* stop = node.parent >= 0 ? nodes_[std::size_t(node.parent)].object : nullptr;
    for (const GameObject* at = node.object; at && at != stop; at = at->parent())
        if (!at->activeSelf()) return false;
    return node.parent < 0 || nodes_[std::size_t(node.parent)].active;
}

void UiLayout::layoutNode(std::size_t index) {
    Node& node = nodes_[index];
    node.scrolled = slotted_[index] == 2;
    RectTransform& rect = *node.rect;
    Canvas& rootCanvas = *nodes_[std::size_t(node.rootCanvas)].canvas;
    // A root canvas fills the screen whatever its anchors say, and its scale is settled here
    // before any descendant uses it.
    if (node.parent < 0) {
        rootCanvas.scale_ =
            rootCanvas.scaleFor(engine_.screen().width, engine_.screen().height, engine_.screen().pixelRatio);
        rect.rect_ = screen_;
        rect.clip_ = screen_;
    } else {
        const Node& parent = nodes_[std::size_t(node.parent)];
        const float scale = rootCanvas.scale_;
        if (node.canvas) node.canvas->scale_ = scale;
        if (slotted_[index]) {
            rect.rect_ = slots_[index];
        } else {
            Rect within = parent.rect->rect_;
            // Only children of the root canvas are moved into the safe area; deeper widgets follow
            // through their parents' rectangles.
            if (parent.parent < 0 && rootCanvas.keepSafeArea && !rect.ignoresSafeArea)
                within = engine_.screen().safeRect();
            rect.rect_ = anchoredRect(rect, within, scale);
        }
        // Clips narrow going down: scrolled content shows only where its viewport and the
        // viewport's own clip overlap.
        rect.clip_ = node.scrolled ? parent.rect->clip_.intersect(parent.rect->rect_) : parent.rect->clip_;
    }
    const float scale = rootCanvas.scale_;
    if (node.group) {
        // A slotted group keeps the size its parent gave it. Fitting scroll content has already
        // been fitted in shiftContent().
        if (node.group->fitContent && !slotted_[index]) fitGroup(node, rect.rect_, scale);
        arrangeGroup(node, scale);
    }
    // Has to follow arrangeGroup(), whose slots are either overwritten for the content or shifted
    // as a whole.
    if (node.scroll && node.scroll->content) shiftContent(node, scale);
    else if (node.scroll && node.group) shiftArranged(node, scale);
}

// fitGroup() and arrangeGroup() both choose children by this test, so the size that is fitted
// matches what gets placed.
bool UiLayout::arranges(const Node& child) {
    return child.direct && child.object->activeSelf() && !child.rect->ignoresLayout;
}

Rect UiLayout::anchoredRect(const RectTransform& rect, const Rect& parent, float scale) const {
    const float width = parent.width();
    const float height = parent.height();
    const float ax0 = parent.x0 + rect.anchorMin.x * width;
    const float ax1 = parent.x0 + rect.anchorMax.x * width;
    const float ay0 = parent.y0 + rect.anchorMin.y * height;
    const float ay1 = parent.y0 + rect.anchorMax.y * height;
    // The anchors' span is in screen pixels already; only sizeDelta and anchoredPosition are
    // scaled. With anchors 0 and 1 across a parent 1000 wide, sizeDelta -40, pivot 0.5 and scale
    // 2, the width is 920 and the widget runs from 40 to 960.
    const float sizeX = (ax1 - ax0) + rect.sizeDelta.x * scale;
    const float sizeY = (ay1 - ay0) + rect.sizeDelta.y * scale;
    const float pivotX = ax0 + (ax1 - ax0) * rect.pivot.x + rect.anchoredPosition.x * scale;
    const float pivotY = ay0 + (ay1 - ay0) * rect.pivot.y + rect.anchoredPosition.y * scale;
    const float x0 = pivotX - rect.pivot.x * sizeX;
    const float y0 = pivotY - rect.pivot.y * sizeY;
    return {x0, y0, x0 + sizeX, y0 + sizeY};
}

namespace {

struct GroupChild {
    int node;
    glm::vec2 size; // screen pixels
};

} // namespace

// Grows or shrinks the group's rectangle along its line (a grid: downwards) around its pivot, so
// that it holds its active children exactly.
void UiLayout::fitGroup(const Node& node, Rect& rect, float scale) const {
    const LayoutGroup& group = *node.group;
    std::vector<glm::vec2> sizes;
    for (int child : node.children) {
        const Node& each = nodes_[std::size_t(child)];
        if (arranges(each)) sizes.push_back(each.rect->sizeDelta * scale);
    }
    const float count = float(sizes.size());
    const glm::vec4 pad = group.padding * scale;
    const glm::vec2 gap = group.spacing * scale;
    // Keeps the pivot point still: 100 to 300 with pivot 0.5, resized to 300, becomes 50 to 350.
    auto resize = [](float& from, float& to, float pivot, float size) {
        const float at = from + (to - from) * pivot;
        from = at - pivot * size;
        to = from + size;
    };
    if (group.arrangement == LayoutGroup::Arrangement::Row) {
        // Gaps lie only between children: three of 100 with gaps of 10 and 20 of padding at each
        // side need 360. An empty group shrinks to its padding.
        float width = pad.x + pad.z + (count > 0 ? gap.x * (count - 1) : 0.0f);
        for (auto& size : sizes) width += size.x;
        resize(rect.x0, rect.x1, node.rect->pivot.x, width);
    } else if (group.arrangement == LayoutGroup::Arrangement::Column) {
        float height = pad.y + pad.w + (count > 0 ? gap.y * (count - 1) : 0.0f);
        for (auto& size : sizes) height += size.y;
        resize(rect.y0, rect.y1, node.rect->pivot.y, height);
    } else {
        const glm::vec2 cell = group.cellSize * scale;
        // This must give the same count as arrangeGroup(), or the fitted height would not match
        // the rows placed. The lower limits keep the divisor and the count at one or more.
        const int columns = group.columns > 0 ? group.columns
                                              : std::max(1, int((rect.width() - pad.x - pad.z + gap.x) /
                                                                std::max(1.0f, cell.x + gap.x)));
        // Rounds up, so 7 children in 3 columns take 3 rows.
        const int rows = (int(sizes.size()) + columns - 1) / columns;
        const float height = pad.y + pad.w + float(rows) * cell.y + float(std::max(0, rows - 1)) * gap.y;
        resize(rect.y0, rect.y1, node.rect->pivot.y, height);
    }
}

void UiLayout::arrangeGroup(Node& node, float scale) {
    const LayoutGroup& group = *node.group;
    const Rect& area = node.rect->rect_;
    const glm::vec4 pad = group.padding * scale;
    const glm::vec2 gap = group.spacing * scale;
    const Rect inner{area.x0 + pad.x, area.y0 + pad.y, area.x1 - pad.z, area.y1 - pad.w};
    const glm::vec2 cell = group.cellSize * scale;
    // One gap is added to the width because the last cell in a row needs none after it: 430 wide
    // with cells of 100 and gaps of 10 gives 440 / 110, so 4 columns.
    const int columns = group.columns > 0
                            ? group.columns
                            : std::max(1, int((inner.width() + gap.x) / std::max(1.0f, cell.x + gap.x)));
    float along = 0.0f;
    if (group.arrangement == LayoutGroup::Arrangement::Row && group.centreRow) {
        float width = 0.0f;
        int count = 0;
        for (int child : node.children)
            if (const Node& each = nodes_[std::size_t(child)]; arranges(each)) {
                width += each.rect->sizeDelta.x * scale;
                ++count;
            }
        width += gap.x * float(std::max(0, count - 1));
        // In 500 pixels, a row 320 wide starts 90 in. A row too wide for the space starts at the
        // left edge instead of before it.
        along = std::max(0.0f, (inner.width() - width) * 0.5f);
    }
    int placed = 0;
    for (int child : node.children) {
        const Node& each = nodes_[std::size_t(child)];
        if (!arranges(each)) continue;
        const glm::vec2 own = each.rect->sizeDelta * scale;
        Rect slot;
        switch (group.arrangement) {
        case LayoutGroup::Arrangement::Row: {
            const float height = group.stretchAcross ? inner.height() : own.y;
            slot = {inner.x0 + along, inner.y0, inner.x0 + along + own.x, inner.y0 + height};
            along += own.x + gap.x;
            break;
        }
        case LayoutGroup::Arrangement::Column: {
            const float width = group.stretchAcross ? inner.width() : own.x;
            slot = {inner.x0, inner.y0 + along, inner.x0 + width, inner.y0 + along + own.y};
            along += own.y + gap.y;
            break;
        }
        case LayoutGroup::Arrangement::Grid: {
            // Cells are numbered along the rows: with 3 columns, the child placed fifth has placed
            // at 4 and lands in column 1 of row 1, counting from 0.
            const float x = inner.x0 + float(placed % columns) * (cell.x + gap.x);
            const float y = inner.y0 + float(placed / columns) * (cell.y + gap.y);
            slot = {x, y, x + cell.x, y + cell.y};
            break;
        }
        }
        slots_[std::size_t(child)] = slot;
        slotted_[std::size_t(child)] = 1;
        // Counts only the arranged children, so inactive or ignored ones leave no empty cell.
        ++placed;
    }
}

// The content's rectangle follows the offset (kept within how much larger the content is than
// the viewport). The content is laid out before the viewport's other children only if it comes
// first; its slot is written here and taken when its turn comes.
void UiLayout::shiftContent(Node& node, float scale) {
    ScrollView& scroll = *node.scroll;
    scroll.scale_ = scale;
    GameObject* content = scroll.content.get();
    if (!content) return;
    for (int child : node.children) {
        Node& each = nodes_[std::size_t(child)];
        if (each.object != content) continue;
        Rect at = anchoredRect(*each.rect, node.rect->rect_, scale);
        // Fitted before the scroll range is taken, since the range depends on the content's final
        // size.
        if (each.group && each.group->fitContent) fitGroup(each, at, scale);
        const Rect& view = node.rect->rect_;
        // The range is kept in reference pixels like offset: content 900 high in a view of 600 at
        // scale 2 can scroll by 150. Content smaller than the view cannot scroll.
        scroll.maxOffset_ = {std::max(0.0f, at.width() - view.width()) / scale,
                             std::max(0.0f, at.height() - view.height()) / scale};
        // Also pulls the offset back when the content has shrunk or the view has grown since the
        // last pass.
        scroll.clampOffset();
        const float dx = scroll.offset.x * scale;
        const float dy = scroll.offset.y * scale;
        // Scrolling right or down moves the content left or up, hence the subtraction.
        slots_[std::size_t(child)] = {at.x0 - dx, at.y0 - dy, at.x1 - dx, at.y1 - dy};
        slotted_[std::size_t(child)] = 2;
        return;
    }
}

// The group's cells, as arranged, are the content: they scroll together within the viewport.
void UiLayout::shiftArranged(Node& node, float scale) {
    ScrollView& scroll = *node.scroll;
    scroll.scale_ = scale;
    const Rect& view = node.rect->rect_;
    const glm::vec4 pad = node.group->padding * scale;
    // Starting from the view's own corner leaves the range at zero when nothing was arranged and
    // the padding fits.
    float right = view.x0;
    float bottom = view.y0;
    for (int child : node.children)
        if (slotted_[std::size_t(child)]) {
            right = std::max(right, slots_[std::size_t(child)].x1);
            bottom = std::max(bottom, slots_[std::size_t(child)].y1);
        }
    // The far padding is added so that it shows past the last cell at the end of the scroll: a
    // bottom at 950 with 20 of padding in a view ending at 800 gives 170 at scale 1.
    scroll.maxOffset_ = {std::max(0.0f, right + pad.z - view.x1) / scale,
                         std::max(0.0f, bottom + pad.w - view.y1) / scale};
    scroll.clampOffset();
    const float dx = scroll.offset.x * scale;
    const float dy = scroll.offset.y * scale;
    for (int child : node.children) {
        // Children the group did not arrange have no slot and stay where their anchors put them.
        if (!slotted_[std::size_t(child)]) continue;
        Rect& slot = slots_[std::size_t(child)];
        slot = {slot.x0 - dx, slot.y0 - dy, slot.x1 - dx, slot.y1 - dy};
        slotted_[std::size_t(child)] = 2;
    }
}

// ---- reading the layout ------------------------------------------------------------------------

void UiLayout::forEachShown(const std::function<void(RectTransform&)>& visit) const {
    for (int index : drawOrder_) {
        const Node& node = nodes_[std::size_t(index)];
        // Active widgets scrolled out of their viewport or lying off the screen are skipped; the
        // rest are visited from the back to the front.
        if (node.active && !node.rect->visibleRect().intersect(screen_).empty()) visit(*node.rect);
    }
}

RectTransform* UiLayout::topmostShown(const std::function<bool(RectTransform&)>& wanted) const {
    // Walks the draw order backwards, so the first widget accepted is the one drawn last. The
    // caller's test runs only on widgets that are showing.
    for (auto at = drawOrder_.rbegin(); at != drawOrder_.rend(); ++at) {
        const Node& node = nodes_[std::size_t(*at)];
        if (node.active && !node.rect->visibleRect().intersect(screen_).empty() && wanted(*node.rect))
            return node.rect;
    }
    return nullptr;
}

bool UiLayout::isShown(const GameObject& object) const {
    if (!object.activeInHierarchy()) return false;
    const auto* rect = object.getComponent<RectTransform>();
    // An object without a rectangle has nothing to be clipped by, so being active is enough.
    if (!rect) return true;
    return !rect->visibleRect().intersect(engine_.screen().bounds()).empty();
}

} // namespace engine
