#pragma once

#include <string>

#include "engine/content/AssetDatabase.h"

namespace engine {

// A reference to an asset by id, as a field holds it. Resolves through the database it was
// read with; the asset loads on first use.
template <class T> class AssetRef {
public:
    AssetRef() = default;
    AssetRef(std::string id, AssetDatabase* database) : id_(std::move(id)), database_(database) {}

    const std::string& id() const { return id_; }
    bool empty() const { return id_.empty(); }
    AssetDatabase* database() const { return database_; }

    // The asset, or null with `error` set (nothing assigned, no database, or a failed load).
    T* get(std::string* error = nullptr) const {
        if (id_.empty()) {
            if (error)
                *error = "no asset is assigned";
            return nullptr;
        }
        if (!database_) {
            if (error)
                *error = "asset '" + id_ + "' is not bound to an asset database";
            return nullptr;
        }
        return database_->template Load<T>(id_, error);
    }

    friend bool operator==(const AssetRef& a, const AssetRef& b) { return a.id_ == b.id_; }

private:
    std::string id_;
    AssetDatabase* database_ = nullptr;
};

} // namespace engine
