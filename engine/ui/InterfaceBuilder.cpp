/*
 * Assembles the objects an interface is made of, each with its RectTransform already attached.
 */
#include "engine/ui/InterfaceBuilder.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

Canvas& CreateCanvas(World& world, std::string name, int sortOrder) {
    GameObject& object = world.CreateObject(std::move(name));
    object.AddComponent<RectTransform>();
    Canvas& canvas = object.AddComponent<Canvas>();
    canvas.SetSortOrder(sortOrder);
    return canvas;
}

RectTransform& CreateElement(World& world, std::string name, Transform& parent, Vector2 size) {
    GameObject& object = world.CreateObject(std::move(name), &parent);
    RectTransform& rect = object.AddComponent<RectTransform>();
    // Comes after parenting, because SetSize subtracts the share of the parent's size that the
    // anchors already span.
    rect.SetSize(size);
    return rect;
}

} // namespace Engine
