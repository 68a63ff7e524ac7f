// The engine's layout of the screens: at the end of every frame it gives every widget (an object
// with a RectTransform under a Canvas root, of the loaded scene or of those kept across loads) its
// rectangle in screen pixels for the engine's screen, parents before children, layout groups
// before their children, scroll views' content shifted by their offset and clipped to their
// viewport. It keeps a flat picture of the widget trees and takes it again only when one of them
// changed (or a new one came), so a frame in which nothing moved costs one pass of arithmetic over
// the widgets that are active; a hidden screen keeps the rectangles it had (laid out when the picture
// was taken or the screen changed) until it shows again.
//
// The draw order, which touches follow backwards: canvases by sortOrder (equal ones in hierarchy
// order), and within a canvas depth first, so later siblings and children draw over earlier ones.
#pragma once

#include "platform/core/EngineService.h"
#include "platform/core/Rect.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

namespace engine {

class Canvas;
class Engine;
class GameObject;
class LayoutGroup;
class RectTransform;
class ScrollView;

class UiLayout : public EngineService {
public:
    explicit UiLayout(Engine& engine) : engine_(engine) {}
    void afterFrame() override { layout(); }

    // Lays out every canvas now (the driver and the window ask before they read rectangles).
    void layout();

    // Visits, in draw order, every widget that is active in the hierarchy and shows some part of itself
    // on the screen (its rectangle, clipped by the scroll views above it, is not empty).
    void forEachShown(const std::function<void(RectTransform&)>& visit) const;
    // The first widget, from the top of the draw order down, that is shown and wanted; none when none.
    RectTransform* topmostShown(const std::function<bool(RectTransform&)>& wanted) const;
    // The widget's object is active in the hierarchy and some part of it is on the screen and not
    // clipped away. An object without a rectangle is shown when it is active in the hierarchy.
    bool isShown(const GameObject& object) const;
    std::size_t widgetCount() const { return nodes_.size(); }

private:
    struct Node {
        GameObject* object = nullptr;
        RectTransform* rect = nullptr;
        Canvas* canvas = nullptr; // on this object
        LayoutGroup* group = nullptr;
        ScrollView* scroll = nullptr;
        int parent = -1;    // the nearest ancestor with a rectangle; -1 for a canvas root
        int rootCanvas = -1; // the node of the root canvas above (or at) this one
        int layer = -1;      // the node of the nearest canvas above (or at) this one: its sort order draws it
        bool direct = true;  // its object is a child of the parent node's object
        bool active = false; // active in the hierarchy, as of this layout
        bool scrolled = false; // a scroll view above moves it, as of this layout: clipped to its viewport
        std::size_t end = 0;   // one past the last node of its subtree
        std::vector<int> children;
    };

    bool widgetTreesChanged();
    void rebuild();
    bool isWidgetRoot(GameObject& root);
    void forgetGoneRoots(std::size_t roots);
    void addTree(GameObject& object, int parent, int rootCanvas, int layer);
    void sortDrawOrder();
    bool chainActive(const Node& node) const;
    void layoutNode(std::size_t index);
    Rect anchoredRect(const RectTransform& rect, const Rect& parent, float scale) const;
    void arrangeGroup(Node& node, float scale);
    void fitGroup(const Node& node, Rect& rect, float scale) const;
    void shiftContent(Node& node, float scale);
    void shiftArranged(Node& node, float scale);
    static bool arranges(const Node& child);

    Engine& engine_;
    std::uint64_t builtVersion_ = ~std::uint64_t(0);
    std::vector<Node> nodes_;      // depth first: a parent before its children
    // What each root was found to be, and after how many of its components: an object only ever
    // gains components, so a root is looked at again only once it has new ones. A match's thousands
    // of roots (characters, effects) then cost one look each, not one at every change of the tree.
    struct RootSeen {
        Ref<GameObject> object; // tells a new object at the same address from the one looked at
        std::size_t components = 0;
        bool widgetRoot = false;
    };
    std::unordered_map<const GameObject*, RootSeen> rootsSeen_;
    struct WidgetRoot {
        Ref<GameObject> object;
        std::uint32_t stamp = 0; // its tree's stamp as the picture was taken
    };
    std::vector<WidgetRoot> widgetRoots_; // in the order of the picture
    std::uint64_t seenRootsVersion_ = ~std::uint64_t(0);
    std::vector<int> drawOrder_;   // node indexes
    std::vector<int> sortOrders_;  // of each canvas node, as the draw order was sorted by
    std::vector<Rect> slots_;      // the rectangle a layout group gave a node this pass
    std::vector<char> slotted_;
    Rect screen_, safe_;
    float pixelRatio_ = 0.0f;
};

// The engine's layout service.
UiLayout& uiLayout(Engine& engine);

} // namespace engine
