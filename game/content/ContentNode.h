#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// Reading the object nodes of scene and prefab files as written: what every content rule set
// asks of a node. Nothing here trusts the file's shape; a missing or mistyped key reads as absent.
namespace contentnode {

using json = nlohmann::json;

// The member `name` of an object node; null when the node is no object or lacks it.
inline const json* Member(const json& node, const char* name) {
    if (!node.is_object())
        return nullptr;
    auto it = node.find(name);
    return it == node.end() ? nullptr : &*it;
}

inline std::string NameOf(const json& node, const char* fallback = "?") {
    const json* n = Member(node, "name");
    return n && n->is_string() ? n->get<std::string>() : std::string(fallback);
}

inline int LayerOf(const json& node) {
    const json* l = Member(node, "layer");
    return l && l->is_number_integer() ? l->get<int>() : 0;
}

inline const json* Children(const json& node) {
    const json* c = Member(node, "children");
    return c && c->is_array() ? c : nullptr;
}

// The first component of this type on the node, or null.
inline const json* ComponentOf(const json& node, std::string_view type) {
    const json* list = Member(node, "components");
    if (list && list->is_array())
        for (const json& c : *list)
            if (const json* t = Member(c, "type");
                t && t->is_string() && t->get_ref<const std::string&>() == type)
                return &c;
    return nullptr;
}

} // namespace contentnode
