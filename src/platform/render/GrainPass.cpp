#include "platform/render/GrainPass.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "platform/render/Material.h"

namespace platform {

namespace {

std::shared_ptr<const Image> MakeNoise() {
    auto image = std::make_shared<Image>();
    image->width = image->height = GrainPass::kTile;
    image->rgba.resize(static_cast<size_t>(GrainPass::kTile) * GrainPass::kTile * 4);
    // A fixed seed: the grain looks the same on every run.
    std::mt19937 rng(0x6a41u);
    std::uniform_int_distribution<int> grey(0, 255);
    for (size_t i = 0; i < image->rgba.size(); i += 4) {
        auto v = static_cast<uint8_t>(grey(rng));
        image->rgba[i] = image->rgba[i + 1] = image->rgba[i + 2] = v;
        image->rgba[i + 3] = 255;
    }
    image->version = 1;
    return image;
}

}  // namespace

void GrainPass::Draw(const Material& material, int width, int height, DrawList& out) {
    float alpha = std::clamp(material.GetFloat("_GrainAlpha"), 0.0f, 1.0f) * kStrength;
    if (alpha <= 0.0f || width <= 0 || height <= 0) return;
    if (!noise_) noise_ = MakeNoise();
    // The position moves the tile pattern by up to a few tiles, so every
    // change of "_GrainPosition" shows a different grain.
    float shift = material.GetFloat("_GrainPosition");
    float ox = -std::fmod(std::fabs(shift) * 7.31f * kTile, static_cast<float>(kTile));
    float oy = -std::fmod(std::fabs(shift) * 3.17f * kTile, static_cast<float>(kTile));
    Color tint{1, 1, 1, alpha};
    const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (float y = oy; y < height; y += kTile) {
        for (float x = ox; x < width; x += kTile) {
            const Vector2 corners[4] = {{x, y}, {x + kTile, y}, {x + kTile, y + kTile}, {x, y + kTile}};
            out.AddImageQuad(noise_, corners, uvs, tint);
        }
    }
}

}  // namespace platform
