#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace Engine {

// The one registry of ambient services (preferences, analytics, ads,
// vibration, remote configuration, review): set up once at start-up by the
// program, replaced with recording versions by tests. Everything else is
// passed explicitly.
class Services {
public:
    // Installs a service under its interface type, replacing any earlier one.
    template <class Interface>
    static void Set(std::unique_ptr<Interface> service) {
        Interface* raw = service.get();
        auto& holder = Table()[std::type_index(typeid(Interface))];
        holder.owned = std::shared_ptr<Interface>(std::move(service));
        holder.raw = raw;
    }

    // The installed service, or nullptr when none is installed.
    template <class Interface>
    [[nodiscard]] static Interface* Find() {
        const auto found = Table().find(std::type_index(typeid(Interface)));
        return found == Table().end() ? nullptr : static_cast<Interface*>(found->second.raw);
    }

    template <class Interface>
    static void Remove() {
        Table().erase(std::type_index(typeid(Interface)));
    }

    // Removes every service (tests start from a clean registry).
    static void Clear() { Table().clear(); }

private:
    struct Holder {
        std::shared_ptr<void> owned;
        void* raw;
    };
    static std::unordered_map<std::type_index, Holder>& Table() {
        static std::unordered_map<std::type_index, Holder> table;
        return table;
    }
};

} // namespace Engine
