/*
 * Keeps a shader choice and separate maps of colours, floats, textures, offsets and scales, keyed
 * by property name. Setters go through Put and raise version_ even when the value is unchanged, so
 * comparing versions shows whether a setter has run. Getters return a default for a missing name
 * and never insert one.
 */
#include "engine/render/Material.h"

namespace engine {

namespace {
// Looks up by view and builds an owned string key only when the name is new.
template <class M, class V> void Put(M& map, std::string_view key, V&& value) {
    auto it = map.find(key);
    if (it == map.end())
        map.emplace(std::string(key), std::forward<V>(value));
    else
        it->second = std::forward<V>(value);
}
} // namespace

Material::Material(std::string shaderName) {
    SetShader(std::move(shaderName));
}

void Material::SetShader(std::string shaderName) {
    shaderName_ = std::move(shaderName);
    const ShaderInfo* found = ShaderRegistry::Find(shaderName_);
    shaderKnown_ = found != nullptr;
    // An unknown name is kept in shaderName_ while shader_ points at the fallback, so shader_ is
    // not null after this.
    shader_ = found ? found : &ShaderRegistry::Fallback();
    ++version_;
}

bool Material::HasProperty(std::string_view p) const {
    return colors_.count(p) || floats_.count(p) || textures_.count(p) || offsets_.count(p) ||
           scales_.count(p);
}

void Material::SetColor(std::string_view p, const Color& value) {
    Put(colors_, p, value);
    ++version_;
}

Color Material::GetColor(std::string_view p, Color fallback) const {
    auto it = colors_.find(p);
    return it == colors_.end() ? fallback : it->second;
}

void Material::SetFloat(std::string_view p, float value) {
    Put(floats_, p, value);
    ++version_;
}

float Material::GetFloat(std::string_view p, float fallback) const {
    auto it = floats_.find(p);
    return it == floats_.end() ? fallback : it->second;
}

void Material::SetTexture(std::string_view p, std::shared_ptr<Texture> texture) {
    Put(textures_, p, std::move(texture));
    ++version_;
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view p) const {
    auto it = textures_.find(p);
    // A texture stored as null reads the same as one never set, though HasProperty still reports
    // the name.
    return it == textures_.end() ? nullptr : it->second;
}

void Material::SetTextureOffset(std::string_view p, const Vector2& offset) {
    Put(offsets_, p, offset);
    ++version_;
}

Vector2 Material::GetTextureOffset(std::string_view p) const {
    auto it = offsets_.find(p);
    return it == offsets_.end() ? Vector2(0, 0) : it->second;
}

void Material::SetTextureScale(std::string_view p, const Vector2& scale) {
    Put(scales_, p, scale);
    ++version_;
}

Vector2 Material::GetTextureScale(std::string_view p) const {
    auto it = scales_.find(p);
    // An unset scale is (1, 1), which leaves texture coordinates unchanged.
    return it == scales_.end() ? Vector2(1, 1) : it->second;
}

std::shared_ptr<Texture> Material::mainTexture() const {
    // A null _MainTex also falls through to _BaseMap.
    if (auto t = GetTexture("_MainTex"))
        return t;
    return GetTexture("_BaseMap");
}

Vector2 Material::mainTextureOffset() const {
    // Chosen by which offset was set, not by which texture is in use: _BaseMap counts only when
    // _MainTex has no offset, and with neither set the result is (0, 0).
    return offsets_.count("_MainTex") || !offsets_.count("_BaseMap") ? GetTextureOffset("_MainTex")
                                                                     : GetTextureOffset("_BaseMap");
}

Vector2 Material::mainTextureScale() const {
    return scales_.count("_MainTex") || !scales_.count("_BaseMap") ? GetTextureScale("_MainTex")
                                                                   : GetTextureScale("_BaseMap");
}

} // namespace engine
