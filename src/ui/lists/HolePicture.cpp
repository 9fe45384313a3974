#include "ui/lists/HolePicture.h"

#include <filesystem>
#include <map>

#include "platform/engine/SceneLoader.h"
#include "platform/render/SpriteRenderer.h"

using platform::SceneLoader;
using platform::Shape;
using platform::UISprite;

namespace {

const platform::Color RIDGE_TOP = platform::Color::FromBytes(0xF4, 0xF4, 0xF4);
const platform::Color RIDGE_BOTTOM = platform::Color::FromBytes(0x2B, 0x3A, 0x4C);

std::map<std::string, UISprite>& Cache() {
    static std::map<std::string, UISprite> cache;
    return cache;
}

float Area(const Shape& shape) {
    platform::Vector2 size = shape.bounds().size();
    return size.x * size.y;
}

// The ground is the biggest filled polygon of the prefab; the rest are its
// decorations.
UISprite Read(const std::string& fileName) {
    // Level names come from the scene list; one that is not a plain name
    // never becomes a path.
    if (fileName.empty() || fileName.find_first_of("/\\.") != std::string::npos)
        return {};
    const std::string prefab = HolePicture::GROUND_PREFIX + fileName;
    if (!std::filesystem::exists(SceneLoader::PrefabPath(prefab)))
        return {};
    SceneLoader loader;
    SceneLoader::Objects objects;
    std::string error;
    if (!loader.LoadPrefab(prefab, objects, &error))
        return {};
    const Shape* best = nullptr;
    for (auto& go : objects) {
        if (!go)
            continue;
        for (auto* renderer : go->GetComponentsInChildren<platform::SpriteRenderer>(true)) {
            if (renderer->shape.kind() != platform::ShapeKind::Polygon)
                continue;
            if (!best || Area(renderer->shape) > Area(*best))
                best = &renderer->shape;
        }
    }
    if (!best)
        return {};
    // The ground's own colours are made for a lit sky; on the dark page the
    // silhouette reads as a light ridge fading down into the page.
    Shape ground = *best;
    ground.SetVerticalGradient(RIDGE_BOTTOM, RIDGE_TOP);
    return UISprite::FromShape(std::move(ground), prefab);
}

}  // namespace

UISprite HolePicture::For(const std::string& fileName) {
    auto& cache = Cache();
    auto it = cache.find(fileName);
    if (it != cache.end())
        return it->second;
    return cache.emplace(fileName, Read(fileName)).first->second;
}

void HolePicture::Clear() {
    Cache().clear();
}
