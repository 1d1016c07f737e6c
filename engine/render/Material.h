#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/ShaderRegistry.h"
#include "engine/render/Texture.h"

namespace engine {

// A shader by name plus named properties. Shared by every renderer that holds it, so a change
// shows on all of them; MeshRenderer::material() makes a renderer its own copy.
class Material {
public:
    static constexpr int kOpaqueQueue = 2000;
    static constexpr int kTransparentQueue = 3000;

    std::string name;
    // Drawn after opaque geometry, blended, when >= kTransparentQueue.
    int renderQueue = kOpaqueQueue;

    explicit Material(std::string shaderName = "Standard");
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    const std::string& shaderName() const { return shaderName_; }
    void SetShader(std::string shaderName);
    // Registered shader, or the standard one when the name is unknown.
    const ShaderInfo& shader() const { return *shader_; }
    bool shaderKnown() const { return shaderKnown_; }

    bool HasProperty(std::string_view property) const;
    void SetColor(std::string_view property, const Color& value);
    Color GetColor(std::string_view property, Color fallback = Color::white()) const;
    void SetFloat(std::string_view property, float value);
    float GetFloat(std::string_view property, float fallback = 0.0f) const;
    void SetTexture(std::string_view property, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> GetTexture(std::string_view property) const;
    void SetTextureOffset(std::string_view property, const Vector2& offset);
    Vector2 GetTextureOffset(std::string_view property) const;
    void SetTextureScale(std::string_view property, const Vector2& scale);
    Vector2 GetTextureScale(std::string_view property) const;

    // "_Color" and the main texture ("_MainTex", or "_BaseMap" when only that is set).
    Color color() const { return GetColor("_Color"); }
    void SetColorMain(const Color& c) { SetColor("_Color", c); }
    std::shared_ptr<Texture> mainTexture() const;
    Vector2 mainTextureOffset() const;
    Vector2 mainTextureScale() const;

    // Bumped on every property change; batching compares materials by identity only.
    unsigned version() const { return version_; }

private:
    using Key = std::string;
    std::string shaderName_;
    const ShaderInfo* shader_ = nullptr;
    bool shaderKnown_ = false;
    std::map<Key, Color, std::less<>> colors_;
    std::map<Key, float, std::less<>> floats_;
    std::map<Key, std::shared_ptr<Texture>, std::less<>> textures_;
    std::map<Key, Vector2, std::less<>> offsets_;
    std::map<Key, Vector2, std::less<>> scales_;
    unsigned version_ = 1;
};

} // namespace engine
