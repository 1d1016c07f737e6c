#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace engine {

// Per-renderer overrides of the shared material's "_Color" and main texture ("_MainTex" or
// "_BaseMap"), so renderers keep sharing one material and still batch together.
class MaterialPropertyBlock {
public:
    // False (and nothing stored) for other property names.
    bool SetColor(std::string_view property, const Color& c) {
        if (property != "_Color")
            return false;
        color_ = c;
        return true;
    }
    bool SetTexture(std::string_view property, std::shared_ptr<Texture> t) {
        if (property != "_MainTex" && property != "_BaseMap")
            return false;
        texture_ = std::move(t);
        return true;
    }
    const std::optional<Color>& color() const { return color_; }
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    bool isEmpty() const { return !color_ && !texture_; }
    void Clear() {
        color_.reset();
        texture_.reset();
    }

private:
    std::optional<Color> color_;
    std::shared_ptr<Texture> texture_;
};

} // namespace engine
