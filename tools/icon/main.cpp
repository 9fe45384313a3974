// Draws the game's launcher icon at the usual sizes: a burnt-out skyline and a hill against an ash-dawn
// sky, the flag on the hill and the glowing ball in flight. Everything is analytic shapes sampled 4×4 per
// pixel, so every size is drawn from the same picture rather than scaled from one bitmap.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace {

struct Rgba {
    float r, g, b, a;
};

Rgba Hex(unsigned v, float a = 1.0f) {
    return {((v >> 16) & 0xff) / 255.0f, ((v >> 8) & 0xff) / 255.0f, (v & 0xff) / 255.0f, a};
}

Rgba Mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Paints `top` over `under` ("over" compositing, straight alpha).
Rgba Over(Rgba under, Rgba top) {
    const float a = top.a + under.a * (1.0f - top.a);
    if (a <= 0.0f) return {0, 0, 0, 0};
    auto ch = [&](float t, float u) { return (t * top.a + u * under.a * (1.0f - top.a)) / a; };
    return {ch(top.r, under.r), ch(top.g, under.g), ch(top.b, under.b), a};
}

// Inside a rounded square of the whole unit tile (the launcher shape).
bool InTile(float x, float y) {
    const float r = 0.18f;
    const float cx = std::clamp(x, r, 1.0f - r);
    const float cy = std::clamp(y, r, 1.0f - r);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

// Skyline height (y grows downwards) at x: broken towers, one leaning.
float Skyline(float x) {
    struct Block {
        float x0, x1, top;
    };
    static const std::array<Block, 7> blocks{{{0.00f, 0.12f, 0.56f},
                                               {0.10f, 0.21f, 0.44f},
                                               {0.21f, 0.27f, 0.60f},
                                               {0.27f, 0.40f, 0.50f},
                                               {0.62f, 0.71f, 0.40f},
                                               {0.71f, 0.83f, 0.54f},
                                               {0.83f, 1.00f, 0.47f}}};
    float top = 0.68f;
    for (const Block& b : blocks)
        if (x >= b.x0 && x < b.x1) top = std::min(top, b.top + 0.04f * std::sin(x * 53.0f));
    return top;
}

float Hill(float x) { return 0.80f - 0.12f * std::exp(-std::pow((x - 0.70f) / 0.28f, 2.0f)); }

Rgba Sample(float x, float y) {
    if (!InTile(x, y)) return {0, 0, 0, 0};
    // Sky: ash dawn at the horizon, cold blue-grey above.
    Rgba c = Mix(Hex(0x8FB3C2), Hex(0xE9D8C4), std::clamp(y / 0.7f, 0.0f, 1.0f));
    // A low sun behind the ruins.
    const float sun = std::hypot(x - 0.50f, y - 0.58f);
    c = Over(c, Hex(0xF4D7A8, std::clamp(1.0f - sun / 0.22f, 0.0f, 1.0f) * 0.8f));
    if (y > Skyline(x)) c = Over(c, Hex(0x2B2E3A, 0.85f));
    if (y > Hill(x)) c = Over(c, Hex(0x0B1523));
    // The flag on the hill: pole and pennant.
    const float poleX = 0.70f, poleTop = 0.50f, poleFoot = Hill(0.70f);
    if (std::fabs(x - poleX) < 0.012f && y > poleTop && y < poleFoot) c = Over(c, Hex(0x0B1523));
    if (x > poleX && x < poleX + 0.13f && y > poleTop && y < poleTop + 0.08f * (1.0f - (x - poleX) / 0.13f) + 0.005f)
        c = Over(c, Hex(0xCE7C37));
    // The ball's trail, an arc rising from the left, then the ball with its glow.
    const float bx = 0.36f, by = 0.34f;
    for (int i = 0; i < 24; ++i) {
        const float t = static_cast<float>(i) / 24.0f;
        const float tx = bx - 0.28f * t, ty = by + 0.36f * t * t;
        const float d = std::hypot(x - tx, y - ty);
        if (d < 0.022f * (1.0f - t)) c = Over(c, Hex(0xF4F4F4, 0.35f * (1.0f - t)));
    }
    const float d = std::hypot(x - bx, y - by);
    c = Over(c, Hex(0xFFB45A, std::clamp(1.0f - d / 0.16f, 0.0f, 1.0f) * 0.55f));
    if (d < 0.045f) c = Over(c, Hex(0xFFF3DC));
    return c;
}

bool Write(const std::filesystem::path& path, int size) {
    std::vector<unsigned char> px(static_cast<size_t>(size) * size * 4);
    const int ss = 4;
    for (int py = 0; py < size; ++py)
        for (int pxl = 0; pxl < size; ++pxl) {
            Rgba acc{0, 0, 0, 0};
            for (int sy = 0; sy < ss; ++sy)
                for (int sx = 0; sx < ss; ++sx) {
                    const float x = (pxl + (sx + 0.5f) / ss) / size;
                    const float y = (py + (sy + 0.5f) / ss) / size;
                    Rgba s = Sample(x, y);
                    acc.r += s.r * s.a;
                    acc.g += s.g * s.a;
                    acc.b += s.b * s.a;
                    acc.a += s.a;
                }
            unsigned char* out = &px[(static_cast<size_t>(py) * size + pxl) * 4];
            const float a = acc.a / (ss * ss);
            auto ch = [&](float premul) {
                return static_cast<unsigned char>(std::lround(std::clamp(acc.a > 0 ? premul / acc.a : 0.0f, 0.0f, 1.0f) * 255));
            };
            out[0] = ch(acc.r);
            out[1] = ch(acc.g);
            out[2] = ch(acc.b);
            out[3] = static_cast<unsigned char>(std::lround(a * 255));
        }
    return stbi_write_png(path.string().c_str(), size, size, 4, px.data(), size * 4) != 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
        return 2;
    }
    const std::filesystem::path out = argv[1];
    for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        const auto dir = out / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        if (ec || !Write(dir / "cinderfairway.png", size)) {
            std::fprintf(stderr, "cannot write the %dx%d icon under %s\n", size, size, dir.string().c_str());
            return 1;
        }
    }
    return 0;
}
