#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class AssetDatabase;
class Object;

// State of one field read: where references and assets come from, and what went wrong.
struct ReadContext {
    // Binds asset references (and checks that their ids exist). May be null.
    AssetDatabase* assets = nullptr;
    // Turns an object path into the object; null (with `error` set) when nothing is there.
    // Unset where object references make no sense (data assets).
    std::function<Object*(std::string_view path, std::string& error)> resolvePath;
    // Strict reads fail on a dangling reference or a missing asset instead of storing null.
    bool strict = false;

    std::string error;                 // why the last failed read failed
    std::vector<std::string> problems; // values stored as null: unresolved paths, missing assets
    std::vector<std::string> warnings; // ignored input: unknown members of nested records
    std::string location;              // "[2].icon" below the field being read

    bool Fail(const std::string& message) {
        error = Located(message);
        return false;
    }
    void Problem(const std::string& message) { problems.push_back(Located(message)); }
    void Warn(const std::string& message) { warnings.push_back(Located(message)); }
    std::string Located(const std::string& message) const {
        return location.empty() ? message : location + ": " + message;
    }

    // Appends a location step for the life of the guard.
    class Scope {
    public:
        Scope(ReadContext& c, const std::string& step) : c_(c), size_(c.location.size()) {
            c.location += step;
        }
        ~Scope() { c_.location.resize(size_); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ReadContext& c_;
        std::size_t size_;
    };
};

// How a field write shows object references (scene paths for the automation driver).
struct WriteContext {
    std::function<nlohmann::json(const Object&)> writeObject;
};

// Originals mapped to their clones (objects, transforms and components of a cloned tree).
// References to anything not in the map are kept as they are.
struct CloneContext {
    std::unordered_map<const Object*, Object*> map;
    Object* Find(const Object* original) const {
        auto it = map.find(original);
        return it == map.end() ? nullptr : it->second;
    }
};

} // namespace engine
