#include "app/render/DepthSceneDrawer.h"

#include "app/render/SceneWalk.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/models/ModelData.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Light.h"
#include "engine/ui/MeshRenderer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace App {

using Engine::Vector3;

namespace {

// Side of the light's depth map in texels.
constexpr int kLightMapSize = 512;
// How far apart the shadow tests around a point are, in texels: the softness of shadow edges.
constexpr float kShadowSpread = 1.6f;
// How far along the light a shadow reaches: far enough to fall from furniture onto the
// floor and the walls beside it, short of the storey below (floors let the light through,
// so that both storeys are lit from above).
constexpr float kShadowReach = 1.3f;
// Depth keys of an orthographic view count down from here.
constexpr float kOrthographicFar = 1e5f;
// A frame whose changes cover more than this share of the window is drawn whole.
constexpr float kWholeShare = 0.6f;
constexpr int kMostScreenRegions = 12;
// A mesh unchanged for this many frames joins the still layers.
constexpr std::uint64_t kSettleFrames = 10;
constexpr int kMostLightRegions = 4;
// Nothing lights a surface more than this much over its own colour (as the cards' shading).
constexpr float kBrightest = 1.12f;

class Digest {
public:
    void Add(std::uint64_t word) {
        state ^= word + 0x9E3779B97F4A7C15ull + (state << 6) + (state >> 2);
        state = std::rotl(state * 0xBF58476D1CE4E5B9ull, 31);
    }
    void Add(float value) { Add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(value))); }
    void Add(const Vector3& value) {
        Add(value.x);
        Add(value.y);
        Add(value.z);
    }
    [[nodiscard]] std::uint64_t Value() const { return state == 0 ? 1 : state; }

private:
    std::uint64_t state = 0x243F6A8885A308D3ull;
};

std::uint32_t PackColor(const Engine::Color& color) {
    const auto channel = [](float value) {
        return static_cast<std::uint32_t>(std::clamp(std::isnan(value) ? 0.0f : value, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    return 0xFF000000u | (channel(color.r) << 16) | (channel(color.g) << 8) | channel(color.b);
}

PixelBox BoxAround(float x0, float y0, float x1, float y1) {
    return {static_cast<int>(std::floor(x0)) - 1, static_cast<int>(std::floor(y0)) - 1, static_cast<int>(std::ceil(x1)) + 2,
            static_cast<int>(std::ceil(y1)) + 2};
}

PixelBox Grown(const PixelBox& box, int by) { return {box.x0 - by, box.y0 - by, box.x1 + by, box.y1 + by}; }

bool Overlaps(const PixelBox& a, const PixelBox& b) { return !a.Intersection(b).Empty(); }

// The pixels a triangle on the window may touch, however far off the window its corners lie;
// none for a corner that is not a number.
PixelBox BoxOfPiece(const RasterVertex (&corners)[3]) {
    constexpr float kFar = 1e7f;
    const auto kept = [](float value) { return value > -kFar ? (value < kFar ? value : kFar) : -kFar; };
    const float xs[3] = {kept(corners[0].x), kept(corners[1].x), kept(corners[2].x)};
    const float ys[3] = {kept(corners[0].y), kept(corners[1].y), kept(corners[2].y)};
    const bool numbers = corners[0].x == corners[0].x && corners[1].x == corners[1].x && corners[2].x == corners[2].x &&
                         corners[0].y == corners[0].y && corners[1].y == corners[1].y && corners[2].y == corners[2].y;
    if (!numbers) return {};
    // Within kFar a conversion to int is exact, and stepping it gives floor and ceil without a
    // call to either (which the baseline instruction set lacks): this runs for every piece every
    // time the eye moves.
    const auto down = [](float value) {
        const int whole = static_cast<int>(value);
        return static_cast<float>(whole) > value ? whole - 1 : whole;
    };
    const auto up = [](float value) {
        const int whole = static_cast<int>(value);
        return static_cast<float>(whole) < value ? whole + 1 : whole;
    };
    return {down(std::min({xs[0], xs[1], xs[2]})) - 1, down(std::min({ys[0], ys[1], ys[2]})) - 1, up(std::max({xs[0], xs[1], xs[2]})) + 2,
            up(std::max({ys[0], ys[1], ys[2]})) + 2};
}

// A point of a triangle being clipped: where it is in the eye's frame and
// what it carries (the light values unscaled, so they interpolate straight).
struct ClipPoint {
    Vector3 eye;
    float ambient[3];
    float direct[3];
    float light[3];
};

ClipPoint Between(const ClipPoint& a, const ClipPoint& b, float t) {
    ClipPoint point;
    point.eye = Vector3::LerpUnclamped(a.eye, b.eye, t);
    for (int i = 0; i < 3; ++i) {
        point.ambient[i] = a.ambient[i] + (b.ambient[i] - a.ambient[i]) * t;
        point.direct[i] = a.direct[i] + (b.direct[i] - a.direct[i]) * t;
        point.light[i] = a.light[i] + (b.light[i] - a.light[i]) * t;
    }
    return point;
}

// A world point carried through a clip in the light's frame: texel
// coordinates and depth along the light.
struct LightPoint {
    float at[3];
    Vector3 world;
};

// Keeps the part of a polygon where coordinate `axis` (0, 1: texels, 2:
// depth) is at least (or at most) `limit`. A triangle cut by five planes
// keeps at most 8 points.
int ClipLight(const LightPoint* in, int count, LightPoint* out, int axis, float limit, bool keepAbove) {
    int written = 0;
    const auto inside = [&](const LightPoint& p) { return keepAbove ? p.at[axis] >= limit : p.at[axis] <= limit; };
    for (int i = 0; i < count; ++i) {
        const LightPoint& a = in[i];
        const LightPoint& b = in[(i + 1) % count];
        if (inside(a)) out[written++] = a;
        if (inside(a) != inside(b)) {
            const float t = (limit - a.at[axis]) / (b.at[axis] - a.at[axis]);
            LightPoint& cut = out[written++];
            for (int c = 0; c < 3; ++c) cut.at[c] = a.at[c] + (b.at[c] - a.at[c]) * t;
            cut.world = Vector3::LerpUnclamped(a.world, b.world, t);
        }
    }
    return written;
}

} // namespace

DepthSceneDrawer::DepthSceneDrawer() {
    // Room enough that a room's frames never grow the lists after the first ones.
    found.reserve(1024);
    meshes.reserve(1024);
    screenMarks.reserve(2048);
    lightMarks.reserve(1024);
    lightRegions.reserve(kMostLightRegions);
    stillMarks.reserve(1024);
    stillLightMarks.reserve(1024);
}

void DepthSceneDrawer::Paint(Engine::World& world, const Engine::Camera& camera, const CameraView& view, DrawList& list) {
    ++frame;
    const int width = static_cast<int>(view.ScreenSize().x);
    const int height = static_cast<int>(view.ScreenSize().y);
    if (width != target.width || height != target.height) {
        target.Resize(width, height);
        still.Resize(width, height);
        tileSize = std::clamp((width / 8 + 8) / 16 * 16, 32, 256);
        tileColumns = (width + tileSize - 1) / tileSize;
        tileRows = (height + tileSize - 1) / tileSize;
        tileVersions.assign(static_cast<std::size_t>(tileColumns) * static_cast<std::size_t>(tileRows), 0);
        wholeFrame = true;
    }
    if (lightMap.Size() != kLightMapSize) {
        lightMap.Resize(kLightMapSize);
        stillLight.Resize(kLightMapSize);
        wholeLight = true;
    }
    const std::uint32_t clear = PackColor(camera.BackgroundColor());
    if (clear != background) wholeFrame = true;
    background = clear;

    found.clear();
    lightFound = false;
    light = SceneLight{};
    WalkScenes(world, [this](const Engine::GameObject& object, const Placement& placement) { Consider(object, placement); });
    Digest lit;
    lit.Add(light.towardLight);
    lit.Add(light.color.r);
    lit.Add(light.color.g);
    lit.Add(light.color.b);
    lit.Add(light.intensity);
    lit.Add(light.ambient);
    if (lit.Value() != lightDigest) {
        // Every corner's shading changes with the light.
        for (Mesh& mesh : meshes) mesh.digest = 0;
        wholeLight = true;
        wholeFrame = true;
    }
    lightDigest = lit.Value();

    const Engine::Transform& eye = camera.GetTransform();
    eyePosition = eye.Position();
    eyeForward = eye.Forward();
    Digest seen;
    seen.Add(eyePosition);
    const Engine::Quaternion rotation = eye.Rotation();
    for (const float part : {rotation.x, rotation.y, rotation.z, rotation.w, camera.FieldOfView(), camera.OrthographicSize(),
                             camera.NearClipPlane(), static_cast<float>(width), static_cast<float>(height)}) {
        seen.Add(part);
    }
    seen.Add(static_cast<std::uint64_t>(camera.Orthographic()));
    if (seen.Value() != cameraDigest) wholeFrame = true;
    cameraDigest = seen.Value();
    orthographic = view.IsOrthographic();

    screenMarks.clear();
    lightMarks.clear();
    lightMarksNearest = std::numeric_limits<float>::max();
    refit = false;
    cursor = 0;
    for (const Found& each : found) Update(each, view);
    for (Mesh& mesh : meshes) {
        if (!mesh.live || mesh.seenFrame == frame) continue;
        MarkScreen(mesh.screenBox);
        if (mesh.castsShadow) MarkLight(mesh);
        if (mesh.settled) Unsettle(mesh);
        mesh.live = false;
        mesh.settled = false;
    }

    if (wholeLight || refit) {
        wholeLight = FitLightFrame() || wholeLight;
        if (wholeLight) {
            for (Mesh& mesh : meshes) {
                if (mesh.live) ProjectToLight(mesh);
            }
            wholeFrame = true;
        }
    }
    if (wholeFrame) {
        for (Mesh& mesh : meshes) {
            if (mesh.live) Project(mesh, view);
        }
    }
    // A new eye, light or window: every colour is worked out again, and the still layers are
    // built again when next needed.
    keepShading = !wholeFrame;
    stillReady = stillReady && !wholeFrame;
    stillLightReady = stillLightReady && !wholeLight;
    for (std::size_t slot = 0; slot < meshes.size(); ++slot) {
        const Mesh& mesh = meshes[slot];
        if (mesh.live && !mesh.settled && frame - mesh.changedFrame >= kSettleFrames) Settle(slot);
    }

    stats.shadowTexelsLastFrame = 0;
    lightRegions.clear();
    if (wholeLight) {
        DrawLightRegion({0, 0, lightMap.Size(), lightMap.Size()});
    } else {
        Merge(lightMarks, kMostLightRegions);
        const int reach = static_cast<int>(std::ceil(kShadowSpread)) + 2;
        for (const PixelBox& region : lightMarks) lightRegions.push_back(Grown(region, reach));
        if (!lightRegions.empty()) KeepStillLight();
        for (const PixelBox& region : lightRegions) DrawLightRegion(region);
        if (!wholeFrame) {
            for (const PixelBox& region : lightRegions) MarkShadowedSurfaces(region, view);
        }
    }

    stats.pixelsLastFrame = 0;
    const PixelBox window{0, 0, width, height};
    if (!wholeFrame) {
        for (PixelBox& box : screenMarks) box = box.Intersection(window);
        std::erase_if(screenMarks, [](const PixelBox& box) { return box.Empty(); });
        Merge(screenMarks, kMostScreenRegions);
        long long area = 0;
        for (const PixelBox& box : screenMarks) area += box.Area();
        if (static_cast<double>(area) > kWholeShare * static_cast<double>(window.Area())) wholeFrame = true;
    }
    if (wholeFrame) {
        screenMarks.clear();
        screenMarks.push_back(window);
        ++stats.wholeFrames;
    } else {
        ++stats.partialFrames;
    }
    stats.shadedPixelsLastFrame = 0;
    if (keepShading && !screenMarks.empty()) KeepStill();
    for (const PixelBox& region : screenMarks) DrawRegion(region);
    // Settled meshes that left while the still layers were not brought up to date: build them again.
    if (!stillMarks.empty()) stillReady = false;
    if (!stillLightMarks.empty()) stillLightReady = false;
    stillMarks.clear();
    stillLightMarks.clear();
    wholeFrame = false;
    wholeLight = false;
    AddTiles(list);
}

void DepthSceneDrawer::Consider(const Engine::GameObject& object, const Placement& placement) {
    if (!lightFound) {
        const auto* sun = object.GetComponent<Engine::Light>();
        const Vector3 toward = -(placement.rotation * Vector3::Forward()).Normalized();
        // A light turned by a broken rotation is no light: the default one shines instead.
        const bool usable = std::fabs(toward.x) <= 1.0f && std::fabs(toward.y) <= 1.0f && std::fabs(toward.z) <= 1.0f &&
                            toward.SqrMagnitude() > 0.5f;
        if (sun != nullptr && sun->Enabled() && sun->Type() == Engine::LightType::Directional && usable) {
            lightFound = true;
            light.towardLight = toward;
            light.color = sun->GetColor();
            light.intensity = std::isfinite(sun->Intensity()) ? sun->Intensity() : 1.0f;
        }
    }
    const auto* renderer = object.GetComponent<Engine::MeshRenderer>();
    const auto* filter = object.GetComponent<Engine::MeshFilter>();
    if (renderer == nullptr || filter == nullptr || !renderer->Enabled()) return;
    Found each;
    each.id = renderer->Id();
    each.placement = placement;
    each.color = renderer->GetMaterial().GetColor();
    each.shape = filter->Shape();
    each.glow = renderer->GetMaterial().Name() == Engine::kGlowMaterial;
    each.castsShadow = renderer->CastShadows();
    each.receivesShadow = renderer->ReceiveShadows() && !each.glow;
    if (!(each.color.a > 0.0f)) return;
    // Collapsed, unbounded or not-a-number placements (a tween gone wrong) draw nothing.
    const auto within = [](const Vector3& v, float most) { return std::fabs(v.x) < most && std::fabs(v.y) < most && std::fabs(v.z) < most; };
    const Vector3 size = placement.scale;
    if (!within(size, 1e4f) || std::fabs(size.x) < 1e-6f || std::fabs(size.y) < 1e-6f || std::fabs(size.z) < 1e-6f) return;
    if (!within(placement.position, 1e5f)) return;
    const Engine::Quaternion& turn = placement.rotation;
    if (!(std::fabs(turn.x) <= 2.0f && std::fabs(turn.y) <= 2.0f && std::fabs(turn.z) <= 2.0f && std::fabs(turn.w) <= 2.0f)) return;
    found.push_back(each);
}

void DepthSceneDrawer::Update(const Found& each, const CameraView& view) {
    const Placement& placement = each.placement;
    Digest digest;
    digest.Add(placement.position);
    digest.Add(placement.rotation.x);
    digest.Add(placement.rotation.y);
    digest.Add(placement.rotation.z);
    digest.Add(placement.rotation.w);
    digest.Add(placement.scale);
    digest.Add(each.color.r);
    digest.Add(each.color.g);
    digest.Add(each.color.b);
    digest.Add((static_cast<std::uint64_t>(each.shape) << 8) | (each.glow ? 4u : 0u) | (each.castsShadow ? 2u : 0u) |
               (each.receivesShadow ? 1u : 0u));

    Mesh& mesh = SlotFor(each.id);
    mesh.seenFrame = frame;
    if (mesh.live && mesh.digest == digest.Value()) return;
    if (mesh.live) {
        MarkScreen(mesh.screenBox);
        if (mesh.castsShadow) MarkLight(mesh);
        if (mesh.settled) Unsettle(mesh);
    }
    mesh.settled = false;
    mesh.id = each.id;
    mesh.digest = digest.Value();
    mesh.live = true;
    mesh.changedFrame = frame;
    Rebuild(mesh, each);
    ProjectToLight(mesh);
    // Outside the light map: the map is fitted again around everything.
    const PixelBox map{0, 0, lightMap.Size(), lightMap.Size()};
    if (!(mesh.lightBox.Intersection(map) == mesh.lightBox)) refit = true;
    Project(mesh, view);
    MarkScreen(mesh.screenBox);
    if (mesh.castsShadow) MarkLight(mesh);
}

DepthSceneDrawer::Mesh& DepthSceneDrawer::SlotFor(Engine::ObjectId id) {
    // Objects are met in the same order frame after frame, so the next slot is nearly always the one.
    if (cursor < meshes.size() && meshes[cursor].live && meshes[cursor].id == id) return meshes[cursor++];
    for (std::size_t i = 0; i < meshes.size(); ++i) {
        if (meshes[i].live && meshes[i].id == id) {
            cursor = i + 1;
            return meshes[i];
        }
    }
    for (Mesh& mesh : meshes) {
        if (!mesh.live) return mesh;
    }
    return meshes.emplace_back();
}

const LocalMesh& DepthSceneDrawer::ShapeOf(Engine::PrimitiveShape shape, const Vector3& scale) {
    // Only capsules and rounded boxes change with their scale; the others are built once.
    if (shape == Engine::PrimitiveShape::Capsule || shape == Engine::PrimitiveShape::RoundedBox) {
        BuildShapeMesh(shape, scale, scratch);
        return scratch;
    }
    const auto slot = static_cast<std::size_t>(shape);
    if (slot >= shapes.size()) shapes.resize(slot + 1);
    if (shapes[slot].positions.empty()) BuildShapeMesh(shape, scale, shapes[slot]);
    return shapes[slot];
}

void DepthSceneDrawer::Rebuild(Mesh& mesh, const Found& found) {
    const LocalMesh& scratch = ShapeOf(found.shape, found.placement.scale);
    mesh.closed = IsClosedShape(found.shape);
    mesh.castsShadow = found.castsShadow;
    mesh.receivesShadow = found.receivesShadow;
    const std::size_t count = scratch.positions.size();
    mesh.corners.resize(count);
    const float upFacing = std::max(light.towardLight.y, 0.25f);
    const float paint[3] = {found.color.r * 255.0f, found.color.g * 255.0f, found.color.b * 255.0f};
    const float tint[3] = {light.color.r, light.color.g, light.color.b};
    constexpr float kHuge = std::numeric_limits<float>::max();
    mesh.boundsMin = {kHuge, kHuge, kHuge};
    mesh.boundsMax = {-kHuge, -kHuge, -kHuge};
    // The placement as two 3 x 3 matrices, for points and for normals (rotation times scale, and
    // rotation over scale), instead of turning every corner by the quaternion.
    const Placement& placement = found.placement;
    const Vector3 axes[3] = {placement.rotation * Vector3::Right(), placement.rotation * Vector3::Up(),
                             placement.rotation * Vector3::Forward()};
    const float scales[3] = {placement.scale.x, placement.scale.y, placement.scale.z};
    Vector3 pointAxes[3];
    Vector3 normalAxes[3];
    for (int a = 0; a < 3; ++a) {
        pointAxes[a] = axes[a] * scales[a];
        normalAxes[a] = scales[a] != 0.0f ? axes[a] * (1.0f / scales[a]) : Vector3::Zero();
    }
    const auto point = [&](const Vector3& local) {
        return placement.position + pointAxes[0] * local.x + pointAxes[1] * local.y + pointAxes[2] * local.z;
    };
    const auto turned = [&](const Vector3& local) {
        return (normalAxes[0] * local.x + normalAxes[1] * local.y + normalAxes[2] * local.z).Normalized();
    };
    normals.resize(count);
    for (std::size_t i = 0; i < count; ++i) normals[i] = turned(scratch.normals[i]);
    for (std::size_t i = 0; i < count; ++i) {
        Corner& corner = mesh.corners[i];
        corner.world = point(scratch.positions[i]);
        mesh.boundsMin = {std::min(mesh.boundsMin.x, corner.world.x), std::min(mesh.boundsMin.y, corner.world.y),
                          std::min(mesh.boundsMin.z, corner.world.z)};
        mesh.boundsMax = {std::max(mesh.boundsMax.x, corner.world.x), std::max(mesh.boundsMax.y, corner.world.y),
                          std::max(mesh.boundsMax.z, corner.world.z)};
        if (found.glow) {
            for (int c = 0; c < 3; ++c) {
                corner.ambient[c] = paint[c];
                corner.direct[c] = 0.0f;
            }
            continue;
        }
        // Lambert and ambient relative to a surface facing up, as the cards are lit.
        const Vector3& normal = normals[i];
        const float facing = std::max(0.0f, Vector3::Dot(normal, light.towardLight));
        const float direct = std::min((1.0f - light.ambient) * facing / upFacing * light.intensity, kBrightest - light.ambient);
        for (int c = 0; c < 3; ++c) {
            corner.ambient[c] = paint[c] * light.ambient * tint[c];
            corner.direct[c] = paint[c] * direct * tint[c];
        }
    }
    mesh.triangles.assign(scratch.triangles.begin(), scratch.triangles.end());
    // Room for a piece per triangle and some cut in two at the near plane: projecting it again allocates nothing.
    mesh.pieces.reserve(mesh.triangles.size() + mesh.triangles.size() / 2);
    mesh.pieceBounds.reserve(mesh.pieces.capacity());
    mesh.faceNormals.resize(mesh.triangles.size());
    mesh.casterTriangles.reserve(mesh.triangles.size());
    for (std::size_t t = 0; t < mesh.triangles.size(); ++t) {
        auto& triangle = mesh.triangles[t];
        const Vector3& a = mesh.corners[static_cast<std::size_t>(triangle[0])].world;
        const Vector3& b = mesh.corners[static_cast<std::size_t>(triangle[1])].world;
        const Vector3& c = mesh.corners[static_cast<std::size_t>(triangle[2])].world;
        Vector3 face = Vector3::Cross(b - a, c - a);
        // Turned so that the face looks out of the solid, whatever the shape's winding or a mirroring scale.
        const Vector3 outward = normals[static_cast<std::size_t>(triangle[0])] + normals[static_cast<std::size_t>(triangle[1])] +
                                normals[static_cast<std::size_t>(triangle[2])];
        if (Vector3::Dot(face, outward) < 0.0f) {
            std::swap(triangle[1], triangle[2]);
            face = -face;
        }
        mesh.faceNormals[t] = face.Normalized();
    }
    // The nearest surface of a closed solid seen from the light is one of the faces turned to it.
    mesh.casterTriangles.clear();
    for (std::size_t t = 0; t < mesh.triangles.size(); ++t) {
        if (!mesh.closed || Vector3::Dot(mesh.faceNormals[t], light.towardLight) > 0.0f) mesh.casterTriangles.push_back(t);
    }
}

void DepthSceneDrawer::Project(Mesh& mesh, const CameraView& view) const {
    mesh.projectedFrame = frame;
    const std::size_t count = mesh.corners.size();
    mesh.eye.resize(count);
    mesh.raster.resize(count);
    float x0 = std::numeric_limits<float>::max();
    float y0 = x0;
    float x1 = -x0;
    float y1 = -x0;
    bool behind = false;
    bool anyInFront = false;
    for (std::size_t i = 0; i < count; ++i) {
        const Corner& corner = mesh.corners[i];
        const Vector3 eyePoint = view.ToEye(corner.world);
        mesh.eye[i] = eyePoint;
        RasterVertex& vertex = mesh.raster[i];
        for (int c = 0; c < 3; ++c) {
            vertex.ambient[c] = corner.ambient[c];
            vertex.direct[c] = corner.direct[c];
        }
        if (eyePoint.z < view.NearClip()) {
            behind = true;
            continue;
        }
        anyInFront = true;
        const Engine::Vector2 window = view.EyeToWindow(eyePoint);
        vertex.x = window.x;
        vertex.y = window.y;
        vertex.key = orthographic ? kOrthographicFar - eyePoint.z : 1.0f / eyePoint.z;
        for (int c = 0; c < 3; ++c) vertex.light[c] = mesh.light[i][static_cast<std::size_t>(c)] * vertex.key;
        x0 = std::min(x0, window.x);
        y0 = std::min(y0, window.y);
        x1 = std::max(x1, window.x);
        y1 = std::max(y1, window.y);
    }
    if (!anyInFront) {
        mesh.screenBox = {};
        SetUpPieces(mesh, view);
        return;
    }
    // Partly behind the eye: it may reach anywhere on the window.
    mesh.screenBox = behind ? PixelBox{0, 0, target.width, target.height} : BoxAround(x0, y0, x1, y1);
    SetUpPieces(mesh, view);
}

void DepthSceneDrawer::SetUpPieces(Mesh& mesh, const CameraView& view) const {
    mesh.pieces.clear();
    mesh.pieceBounds.clear();
    if (mesh.screenBox.Empty()) return;
    for (std::size_t t = 0; t < mesh.triangles.size(); ++t) AddPieces(mesh, t, view);
}

void DepthSceneDrawer::ProjectToLight(Mesh& mesh) const {
    const std::size_t count = mesh.corners.size();
    mesh.light.resize(count);
    float near = std::numeric_limits<float>::max();
    float far = -std::numeric_limits<float>::max();
    float x0 = std::numeric_limits<float>::max();
    float y0 = x0;
    float x1 = -x0;
    float y1 = -x0;
    for (std::size_t i = 0; i < count; ++i) {
        const Vector3& world = mesh.corners[i].world;
        const float u = (Vector3::Dot(world, lightFrame.right) - lightFrame.minRight) * lightFrame.texelsPerUnit;
        const float v = (Vector3::Dot(world, lightFrame.up) - lightFrame.minUp) * lightFrame.texelsPerUnit;
        const float depth = Vector3::Dot(world, lightFrame.along);
        mesh.light[i] = {u, v, depth};
        near = std::min(near, depth);
        far = std::max(far, depth);
        x0 = std::min(x0, u);
        y0 = std::min(y0, v);
        x1 = std::max(x1, u);
        y1 = std::max(y1, v);
    }
    mesh.lightBox = count > 0 ? BoxAround(x0, y0, x1, y1) : PixelBox{};
    mesh.lightNear = near;
    mesh.lightFar = far;
    // Every triangle's shadows are worked out again when it next faces the eye.
    ++mesh.lightVersion;
    mesh.triangleShadows.resize(mesh.triangles.size());
}

void DepthSceneDrawer::SetUpTriangleShadow(Mesh& mesh, std::size_t triangle) const {
    const auto& corners = mesh.triangles[triangle];
    const auto index = [&corners](int i) { return static_cast<std::size_t>(corners[static_cast<std::size_t>(i)]); };
    TriangleShadow& shadow = mesh.triangleShadows[triangle];
    shadow.version = mesh.lightVersion;
    bool lit = false;
    for (int i = 0; i < 3; ++i) {
        const Corner& corner = mesh.corners[index(i)];
        lit = lit || corner.direct[0] + corner.direct[1] + corner.direct[2] > 0.0f;
    }
    shadow.shadows = mesh.receivesShadow && lit ? &lightMap : nullptr;
    shadow.bias = 0.0f;
    if (shadow.shadows != nullptr) {
        // Steeper surfaces change depth faster across a texel, so they need more room against their own shadow.
        const float facing = std::clamp(Vector3::Dot(mesh.faceNormals[triangle], light.towardLight), 0.05f, 1.0f);
        const float slope = std::min(std::sqrt(1.0f - facing * facing) / facing, 6.0f);
        shadow.bias = (0.6f + kShadowSpread) * slope / lightFrame.texelsPerUnit + 0.01f;
    }
    // Its shadow lookups read the light map around the triangle's own place in it.
    const auto& la = mesh.light[index(0)];
    const auto& lb = mesh.light[index(1)];
    const auto& lc = mesh.light[index(2)];
    shadow.texels = BoxAround(std::min({la[0], lb[0], lc[0]}), std::min({la[1], lb[1], lc[1]}), std::max({la[0], lb[0], lc[0]}),
                              std::max({la[1], lb[1], lc[1]}));
    shadow.lightFar = std::max({la[2], lb[2], lc[2]});
}

bool DepthSceneDrawer::FitLightFrame() {
    LightFrame fitted;
    fitted.along = (-light.towardLight).Normalized();
    // The map's rows follow the world's x axis as closely as the light allows, so that the
    // boxes of furniture standing square to the room cover little more than themselves in it.
    const Vector3 across = std::fabs(fitted.along.x) < 0.99f ? Vector3::Right() : Vector3::Forward();
    fitted.right = (across - fitted.along * Vector3::Dot(across, fitted.along)).Normalized();
    fitted.up = Vector3::Cross(fitted.along, fitted.right);
    constexpr float kHuge = std::numeric_limits<float>::max();
    float lowRight = kHuge;
    float lowUp = kHuge;
    float highRight = -kHuge;
    float highUp = -kHuge;
    for (const Mesh& mesh : meshes) {
        if (!mesh.live) continue;
        for (const float x : {mesh.boundsMin.x, mesh.boundsMax.x}) {
            for (const float y : {mesh.boundsMin.y, mesh.boundsMax.y}) {
                for (const float z : {mesh.boundsMin.z, mesh.boundsMax.z}) {
                    const Vector3 corner{x, y, z};
                    lowRight = std::min(lowRight, Vector3::Dot(corner, fitted.right));
                    highRight = std::max(highRight, Vector3::Dot(corner, fitted.right));
                    lowUp = std::min(lowUp, Vector3::Dot(corner, fitted.up));
                    highUp = std::max(highUp, Vector3::Dot(corner, fitted.up));
                }
            }
        }
    }
    if (lowRight > highRight) {
        lowRight = lowUp = -1.0f;
        highRight = highUp = 1.0f;
    }
    // Some room around what is there now, so that a figure walking to the edge does not refit the map.
    const float extent = std::max(highRight - lowRight, highUp - lowUp) * 1.15f + 0.5f;
    fitted.texelsPerUnit = static_cast<float>(lightMap.Size()) / extent;
    fitted.minRight = (lowRight + highRight) * 0.5f - extent * 0.5f;
    fitted.minUp = (lowUp + highUp) * 0.5f - extent * 0.5f;
    const bool same = fitted.minRight == lightFrame.minRight && fitted.minUp == lightFrame.minUp &&
                      fitted.texelsPerUnit == lightFrame.texelsPerUnit && Vector3::Dot(fitted.along, lightFrame.along) > 0.99999f;
    lightFrame = fitted;
    return !same;
}

void DepthSceneDrawer::MarkScreen(const PixelBox& box) {
    if (!box.Empty()) screenMarks.push_back(box);
}

void DepthSceneDrawer::MarkLight(const Mesh& mesh) {
    if (mesh.lightBox.Empty()) return;
    lightMarks.push_back(mesh.lightBox);
    lightMarksNearest = std::min(lightMarksNearest, mesh.lightNear);
}

void DepthSceneDrawer::MarkShadowedSurfaces(const PixelBox& lightBox, const CameraView& view) {
    const float u0 = static_cast<float>(lightBox.x0);
    const float v0 = static_cast<float>(lightBox.y0);
    const float u1 = static_cast<float>(lightBox.x1);
    const float v1 = static_cast<float>(lightBox.y1);
    LightPoint first[12];
    LightPoint second[12];
    const PixelBox window{0, 0, target.width, target.height};
    for (const Mesh& mesh : meshes) {
        if (!mesh.live || !mesh.receivesShadow || !Overlaps(mesh.lightBox, lightBox) || mesh.screenBox.Empty()) continue;
        if (mesh.lightFar < lightMarksNearest) continue;
        // A mesh that changed is drawn again where it was and where it is, shadows and all.
        if (mesh.changedFrame == frame) continue;
        PixelBox marked;
        for (const auto& triangle : mesh.triangles) {
            const auto corner = [&](int i) { return static_cast<std::size_t>(triangle[static_cast<std::size_t>(i)]); };
            const auto& la = mesh.light[corner(0)];
            const auto& lb = mesh.light[corner(1)];
            const auto& lc = mesh.light[corner(2)];
            if (std::max({la[0], lb[0], lc[0]}) < u0 || std::min({la[0], lb[0], lc[0]}) > u1) continue;
            if (std::max({la[1], lb[1], lc[1]}) < v0 || std::min({la[1], lb[1], lc[1]}) > v1) continue;
            if (std::max({la[2], lb[2], lc[2]}) < lightMarksNearest) continue;
            bool lit = false;
            for (int i = 0; i < 3; ++i) {
                const Corner& at = mesh.corners[corner(i)];
                lit = lit || at.direct[0] + at.direct[1] + at.direct[2] > 0.0f;
            }
            if (!lit) continue;
            int count = 0;
            for (int i = 0; i < 3; ++i) {
                const auto& at = mesh.light[corner(i)];
                first[count++] = {{at[0], at[1], at[2]}, mesh.corners[corner(i)].world};
            }
            count = ClipLight(first, count, second, 0, u0, true);
            count = ClipLight(second, count, first, 0, u1, false);
            count = ClipLight(first, count, second, 1, v0, true);
            count = ClipLight(second, count, first, 1, v1, false);
            // Only the part beyond the nearest changed caster can see its light change. That holds
            // for surfaces beyond a shadow's reach too: a caster nearer the light than they are
            // by more than the reach hides the shadows of the casters under it from them.
            count = ClipLight(first, count, second, 2, lightMarksNearest, true);
            if (count == 0) continue;
            float x0 = std::numeric_limits<float>::max();
            float y0 = x0;
            float x1 = -x0;
            float y1 = -x0;
            bool behind = false;
            for (int i = 0; i < count && !behind; ++i) {
                const Vector3 eyePoint = view.ToEye(second[i].world);
                behind = eyePoint.z < view.NearClip();
                const Engine::Vector2 at = view.EyeToWindow(eyePoint);
                x0 = std::min(x0, at.x);
                y0 = std::min(y0, at.y);
                x1 = std::max(x1, at.x);
                y1 = std::max(y1, at.y);
            }
            marked = marked.Union(behind ? window : BoxAround(x0, y0, x1, y1));
        }
        MarkScreen(marked);
    }
}

void DepthSceneDrawer::Settle(std::size_t slot) {
    Mesh& mesh = meshes[slot];
    mesh.settled = true;
    // Joining changes nothing on the window: the mesh is drawn where it was, now from the still layer.
    if (stillReady) DrawPieces(still, {0, 0, still.width, still.height}, slot);
    if (stillLightReady && mesh.castsShadow) DrawMeshCasters(stillLight, mesh.lightBox, mesh);
}

void DepthSceneDrawer::Unsettle(const Mesh& mesh) {
    if (!mesh.screenBox.Empty()) stillMarks.push_back(mesh.screenBox);
    if (mesh.castsShadow && !mesh.lightBox.Empty()) stillLightMarks.push_back(mesh.lightBox);
}

template <class Layer, class Draw>
void DepthSceneDrawer::KeepStillLayer(Layer& layer, const PixelBox& all, bool& ready, std::vector<PixelBox>& marks, int most,
                                      const Draw& draw) {
    if (!ready) {
        marks.assign(1, all);
        ready = true;
    } else {
        Merge(marks, most);
    }
    for (const PixelBox& box : marks) {
        layer.Clear(box);
        draw(box.Intersection(all));
    }
    marks.clear();
}

void DepthSceneDrawer::KeepStill() {
    KeepStillLayer(still, {0, 0, still.width, still.height}, stillReady, stillMarks, kMostScreenRegions,
                   [this](const PixelBox& box) { DrawMeshes(still, box, true); });
}

void DepthSceneDrawer::KeepStillLight() {
    KeepStillLayer(stillLight, {0, 0, stillLight.Size(), stillLight.Size()}, stillLightReady, stillLightMarks, kMostLightRegions,
                   [this](const PixelBox& box) { DrawCasters(stillLight, box, true); });
}

void DepthSceneDrawer::DrawCasters(LightDepthMap& map, const PixelBox& area, bool settled) const {
    if (area.Empty()) return;
    for (const Mesh& mesh : meshes) {
        if (mesh.live && mesh.castsShadow && mesh.settled == settled && Overlaps(mesh.lightBox, area)) DrawMeshCasters(map, area, mesh);
    }
}

void DepthSceneDrawer::DrawMeshCasters(LightDepthMap& map, const PixelBox& area, const Mesh& mesh) {
    for (const std::size_t t : mesh.casterTriangles) {
        const auto& triangle = mesh.triangles[t];
        FillLightDepth(map, area, mesh.light[static_cast<std::size_t>(triangle[0])].data(),
                       mesh.light[static_cast<std::size_t>(triangle[1])].data(), mesh.light[static_cast<std::size_t>(triangle[2])].data());
    }
}

void DepthSceneDrawer::DrawMeshes(DepthLayer& layer, const PixelBox& area, bool settled) const {
    if (area.Empty()) return;
    for (std::size_t slot = 0; slot < meshes.size(); ++slot) {
        const Mesh& mesh = meshes[slot];
        if (mesh.live && mesh.settled == settled && Overlaps(mesh.screenBox, area)) DrawPieces(layer, area, slot);
    }
}

void DepthSceneDrawer::DrawPieces(DepthLayer& layer, const PixelBox& area, std::size_t slot) const {
    const Mesh& mesh = meshes[slot];
    const auto first = static_cast<std::uint32_t>(slot << kPieceBits);
    for (std::size_t piece = 0; piece < mesh.pieces.size(); ++piece) {
        if (!Overlaps(mesh.pieceBounds[piece].screen, area)) continue;
        const RasterVertex* corners = mesh.pieces[piece].corners;
        FillDepth(layer, area, corners[0], corners[1], corners[2], first | static_cast<std::uint32_t>(piece));
    }
}

void DepthSceneDrawer::DrawLightRegion(const PixelBox& region) {
    const PixelBox area = region.Intersection({0, 0, lightMap.Size(), lightMap.Size()});
    if (area.Empty()) return;
    stats.shadowTexelsLastFrame += area.Area();
    if (stillLightReady) {
        lightMap.CopyFrom(stillLight, area);
    } else {
        lightMap.Clear(area);
        DrawCasters(lightMap, area, true);
    }
    DrawCasters(lightMap, area, false);
    lightMap.RefreshBlocks(area);
}

ShadedTriangle* DepthSceneDrawer::PieceTable::Find(std::uint32_t id) {
    const std::size_t slot = id >> kPieceBits;
    const std::size_t piece = id & ((1u << kPieceBits) - 1u);
    if (slot >= drawer.meshes.size() || piece >= drawer.meshes[slot].pieces.size()) return nullptr;
    return &drawer.meshes[slot].pieces[piece];
}

TriangleTable::Standing DepthSceneDrawer::PieceTable::Keeps(std::uint32_t id) {
    if (!drawer.keepShading) return Standing::Nothing;
    if (id == DepthLayer::kNone) return Standing::All;
    const std::size_t slot = id >> kPieceBits;
    const std::size_t piece = id & ((1u << kPieceBits) - 1u);
    if (slot >= drawer.meshes.size() || piece >= drawer.meshes[slot].pieces.size()) return Standing::Nothing;
    const Mesh& mesh = drawer.meshes[slot];
    // Set up again this frame: what it shaded before came from other pieces.
    if (mesh.projectedFrame == drawer.frame) return Standing::Nothing;
    if (mesh.pieces[piece].shadows == nullptr) return Standing::All;
    // Its shadows change only where the light map was drawn again, and only if a caster that
    // moved lies nearer the light than some of it.
    const PieceBounds& bounds = mesh.pieceBounds[piece];
    if (bounds.lightFar < drawer.lightMarksNearest) return Standing::All;
    const bool near = std::any_of(drawer.lightRegions.begin(), drawer.lightRegions.end(),
                                  [&bounds](const PixelBox& region) { return Overlaps(region, bounds.texels); });
    return near ? Standing::AwayFromLightChanges : Standing::All;
}

void DepthSceneDrawer::DrawRegion(const PixelBox& region) {
    const PixelBox area = region.Intersection({0, 0, target.width, target.height});
    if (area.Empty()) return;
    stats.pixelsLastFrame += area.Area();
    // The nearest surface of every pixel: the still layer's and the moving meshes' over it
    // (or every mesh, settled ones first, without a still layer); then each pixel shaded once.
    if (stillReady) {
        target.CopyFrom(still, area);
    } else {
        target.Clear(area);
        DrawMeshes(target, area, true);
    }
    DrawMeshes(target, area, false);
    PieceTable table(*this);
    const ShadedPixels shaded = ShadeBox(target, area, table, kShadowSpread, kShadowReach, background);
    stats.shadedPixelsLastFrame += shaded.count;
    if (shaded.box.Empty()) return;
    // Every tile with a pixel shaded again shows new pixels.
    const int column0 = shaded.box.x0 / tileSize;
    const int column1 = (shaded.box.x1 - 1) / tileSize;
    const int row0 = shaded.box.y0 / tileSize;
    const int row1 = (shaded.box.y1 - 1) / tileSize;
    for (int row = row0; row <= row1; ++row) {
        for (int column = column0; column <= column1; ++column) {
            tileVersions[static_cast<std::size_t>(row) * static_cast<std::size_t>(tileColumns) + static_cast<std::size_t>(column)] =
                nextVersion++;
        }
    }
}

void DepthSceneDrawer::AddPieces(Mesh& mesh, std::size_t triangle, const CameraView& view) const {
    const auto& corners = mesh.triangles[triangle];
    const auto index = [&corners](int i) { return static_cast<std::size_t>(corners[static_cast<std::size_t>(i)]); };
    if (mesh.closed) {
        const Vector3& normal = mesh.faceNormals[triangle];
        const Vector3 towardEye = orthographic ? -eyeForward : eyePosition - mesh.corners[index(0)].world;
        if (Vector3::Dot(normal, towardEye) <= 0.0f) return;
    }
    const bool clipped = mesh.eye[index(0)].z < view.NearClip() || mesh.eye[index(1)].z < view.NearClip() ||
                         mesh.eye[index(2)].z < view.NearClip();
    if (mesh.triangleShadows[triangle].version != mesh.lightVersion) SetUpTriangleShadow(mesh, triangle);
    const TriangleShadow& shadow = mesh.triangleShadows[triangle];
    const auto add = [&](const RasterVertex& a, const RasterVertex& b, const RasterVertex& c) {
        if (mesh.pieces.size() >= (std::size_t{1} << kPieceBits)) return;
        ShadedTriangle& piece = mesh.pieces.emplace_back();
        piece.corners[0] = a;
        piece.corners[1] = b;
        piece.corners[2] = c;
        piece.shadows = shadow.shadows;
        piece.shadowBias = shadow.bias;
        mesh.pieceBounds.push_back({BoxOfPiece(piece.corners), shadow.texels, shadow.lightFar});
    };
    if (!clipped) {
        add(mesh.raster[index(0)], mesh.raster[index(1)], mesh.raster[index(2)]);
        return;
    }
    // Cut at the near plane in the eye's frame, then drawn as a fan.
    ClipPoint in[3];
    for (int i = 0; i < 3; ++i) {
        const Corner& corner = mesh.corners[index(i)];
        in[i].eye = mesh.eye[index(i)];
        for (int c = 0; c < 3; ++c) {
            in[i].ambient[c] = corner.ambient[c];
            in[i].direct[c] = corner.direct[c];
            in[i].light[c] = mesh.light[index(i)][static_cast<std::size_t>(c)];
        }
    }
    ClipPoint out[4];
    int count = 0;
    const float near = view.NearClip();
    for (int i = 0; i < 3; ++i) {
        const ClipPoint& a = in[i];
        const ClipPoint& b = in[(i + 1) % 3];
        const bool aIn = a.eye.z >= near;
        const bool bIn = b.eye.z >= near;
        if (aIn) out[count++] = a;
        if (aIn != bIn) out[count++] = Between(a, b, (near - a.eye.z) / (b.eye.z - a.eye.z));
    }
    if (count < 3) return;
    RasterVertex vertices[4];
    for (int i = 0; i < count; ++i) {
        const Engine::Vector2 window = view.EyeToWindow(out[i].eye);
        RasterVertex& vertex = vertices[i];
        vertex.x = window.x;
        vertex.y = window.y;
        vertex.key = orthographic ? kOrthographicFar - out[i].eye.z : 1.0f / std::max(out[i].eye.z, 1e-6f);
        for (int c = 0; c < 3; ++c) {
            vertex.ambient[c] = out[i].ambient[c];
            vertex.direct[c] = out[i].direct[c];
            vertex.light[c] = out[i].light[c] * vertex.key;
        }
    }
    for (int i = 1; i + 1 < count; ++i) add(vertices[0], vertices[i], vertices[i + 1]);
}

void DepthSceneDrawer::AddTiles(DrawList& list) {
    for (int row = 0; row < tileRows; ++row) {
        for (int column = 0; column < tileColumns; ++column) {
            PictureDraw tile;
            tile.pixels = target.colors.data();
            tile.pictureWidth = target.width;
            tile.pictureHeight = target.height;
            tile.x = column * tileSize;
            tile.y = row * tileSize;
            tile.width = std::min(tileSize, target.width - tile.x);
            tile.height = std::min(tileSize, target.height - tile.y);
            tile.version =
                tileVersions[static_cast<std::size_t>(row) * static_cast<std::size_t>(tileColumns) + static_cast<std::size_t>(column)];
            list.BeginItem();
            list.AddPicture(tile);
        }
    }
    list.BeginItem();
}

void DepthSceneDrawer::Merge(std::vector<PixelBox>& boxes, int most) {
    // Two boxes become one where that draws little that neither needs: one inside the
    // other, or side by side. Overlapping boxes whose union would take much more are
    // drawn one after the other (the overlap twice, to the same pixels). Each pass folds
    // every box into the first kept box it joins well, so a frame of many small marks
    // (every part of a walking figure) costs passes over the few kept boxes only.
    const auto waste = [](const PixelBox& a, const PixelBox& b) {
        return a.Union(b).Area() - a.Area() - b.Area() + a.Intersection(b).Area();
    };
    const auto joinsWell = [&waste](const PixelBox& a, const PixelBox& b) {
        return a.Touches(b, 2) && waste(a, b) <= std::min(a.Area(), b.Area()) / 4 + 64;
    };
    for (bool joined = true; joined;) {
        joined = false;
        std::size_t kept = 0;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            std::size_t into = 0;
            while (into < kept && !joinsWell(boxes[into], boxes[i])) ++into;
            if (into < kept) {
                boxes[into] = boxes[into].Union(boxes[i]);
                joined = true;
            } else {
                boxes[kept++] = boxes[i];
            }
        }
        boxes.resize(kept);
    }
    while (static_cast<int>(boxes.size()) > most) {
        std::size_t bestI = 0;
        std::size_t bestJ = 1;
        long long bestWaste = std::numeric_limits<long long>::max();
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                const long long wasted = waste(boxes[i], boxes[j]);
                if (wasted < bestWaste) {
                    bestWaste = wasted;
                    bestI = i;
                    bestJ = j;
                }
            }
        }
        boxes[bestI] = boxes[bestI].Union(boxes[bestJ]);
        boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(bestJ));
    }
}

} // namespace App
