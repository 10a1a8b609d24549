#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class GameObject;
class Transform;

// A loaded scene: it owns its objects; its root objects keep their order.
class Scene {
public:
    explicit Scene(std::string sceneName) : name(std::move(sceneName)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    [[nodiscard]] const std::string& Name() const noexcept { return name; }
    [[nodiscard]] const std::vector<Transform*>& Roots() const noexcept { return roots; }
    [[nodiscard]] std::size_t ObjectCount() const noexcept { return objects.size(); }
    // The first root object with this name, or nullptr.
    [[nodiscard]] GameObject* FindRoot(const std::string& objectName) const;

private:
    friend class World;
    friend class Transform;
    friend class GameObject;

    void Adopt(std::unique_ptr<GameObject> object);
    [[nodiscard]] std::unique_ptr<GameObject> Release(GameObject& object);

    std::string name;
    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<Transform*> roots;
};

} // namespace Engine
