#include "app/render/ShapeMeshes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace App {

using Engine::PrimitiveShape;
using Engine::Vector3;

namespace {

constexpr int kRoundSegments = 14;
constexpr int kSphereRings = 8;
constexpr int kCapRings = 3;
// The radius of a rounded box's edges in world units, at most this share of its thinnest side.
constexpr float kEdgeRadius = 0.045f;
constexpr float kEdgeShare = 0.3f;

int Add(LocalMesh& mesh, const Vector3& position, const Vector3& normal) {
    mesh.positions.push_back(position);
    mesh.normals.push_back(normal);
    return static_cast<int>(mesh.positions.size()) - 1;
}

void Triangle(LocalMesh& mesh, int a, int b, int c) { mesh.triangles.push_back({a, b, c}); }

void QuadOf(LocalMesh& mesh, int a, int b, int c, int d) {
    Triangle(mesh, a, b, c);
    Triangle(mesh, a, c, d);
}

// A flat convex polygon with one normal, as a fan.
void FlatPolygon(LocalMesh& mesh, std::initializer_list<Vector3> corners, const Vector3& normal) {
    const int first = static_cast<int>(mesh.positions.size());
    for (const Vector3& corner : corners) Add(mesh, corner, normal);
    const int count = static_cast<int>(corners.size());
    for (int i = 1; i + 1 < count; ++i) Triangle(mesh, first, first + i, first + i + 1);
}

void Cube(LocalMesh& mesh) {
    constexpr float h = 0.5f;
    FlatPolygon(mesh, {{h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}}, {1, 0, 0});
    FlatPolygon(mesh, {{-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}}, {-1, 0, 0});
    FlatPolygon(mesh, {{-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}}, {0, 1, 0});
    FlatPolygon(mesh, {{-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}}, {0, -1, 0});
    FlatPolygon(mesh, {{-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}}, {0, 0, 1});
    FlatPolygon(mesh, {{-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}}, {0, 0, -1});
}

void Wedge(LocalMesh& mesh) {
    constexpr float h = 0.5f;
    FlatPolygon(mesh, {{-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}}, {0, -1, 0});
    FlatPolygon(mesh, {{-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}}, {0, 0, 1});
    FlatPolygon(mesh, {{-h, -h, -h}, {-h, h, h}, {h, h, h}, {h, -h, -h}}, Vector3{0, 1, -1}.Normalized());
    FlatPolygon(mesh, {{h, -h, -h}, {h, h, h}, {h, -h, h}}, {1, 0, 0});
    FlatPolygon(mesh, {{-h, -h, -h}, {-h, -h, h}, {-h, h, h}}, {-1, 0, 0});
}

// A five-pointed star in the x-y plane, its top point up, from z -0.5 to 0.5:
// a fan on each face and a flat strip round its rim.
void Star(LocalMesh& mesh) {
    constexpr int kPoints = 5;
    constexpr int kRim = 2 * kPoints;
    constexpr float kOuter = 0.5f;
    constexpr float kInner = 0.2f;
    constexpr float h = 0.5f;
    std::array<Vector3, kRim> rim{};
    for (int i = 0; i < kRim; ++i) {
        // Clockwise from the top point as seen from the front (-z).
        const float angle = std::numbers::pi_v<float> * static_cast<float>(i) / kPoints;
        const float radius = i % 2 == 0 ? kOuter : kInner;
        rim[static_cast<std::size_t>(i)] = {radius * std::sin(angle), radius * std::cos(angle), 0.0f};
    }
    for (const float side : {-h, h}) {
        const Vector3 normal{0.0f, 0.0f, side < 0.0f ? -1.0f : 1.0f};
        const int centre = Add(mesh, {0.0f, 0.0f, side}, normal);
        const int first = static_cast<int>(mesh.positions.size());
        for (const Vector3& point : rim) Add(mesh, {point.x, point.y, side}, normal);
        for (int i = 0; i < kRim; ++i) {
            const int a = first + i;
            const int b = first + (i + 1) % kRim;
            // The back is seen from the other side: its turn runs the other way.
            if (side < 0.0f) {
                Triangle(mesh, centre, a, b);
            } else {
                Triangle(mesh, centre, b, a);
            }
        }
    }
    for (int i = 0; i < kRim; ++i) {
        const Vector3 from = rim[static_cast<std::size_t>(i)];
        const Vector3 to = rim[static_cast<std::size_t>((i + 1) % kRim)];
        const Vector3 along = to - from;
        const Vector3 out = Vector3{-along.y, along.x, 0.0f}.Normalized();
        const int a = Add(mesh, {to.x, to.y, -h}, out);
        const int b = Add(mesh, {from.x, from.y, -h}, out);
        const int c = Add(mesh, {from.x, from.y, h}, out);
        const int d = Add(mesh, {to.x, to.y, h}, out);
        QuadOf(mesh, a, b, c, d);
    }
}

float Angle(int segment) { return 2.0f * std::numbers::pi_v<float> * static_cast<float>(segment) / kRoundSegments; }

// A disc of radius 0.5 at height y, facing up or down.
void Disc(LocalMesh& mesh, float y, bool up) {
    const int centre = Add(mesh, {0.0f, y, 0.0f}, {0.0f, up ? 1.0f : -1.0f, 0.0f});
    const int first = static_cast<int>(mesh.positions.size());
    for (int i = 0; i < kRoundSegments; ++i) {
        Add(mesh, {0.5f * std::cos(Angle(i)), y, 0.5f * std::sin(Angle(i))}, {0.0f, up ? 1.0f : -1.0f, 0.0f});
    }
    for (int i = 0; i < kRoundSegments; ++i) Triangle(mesh, centre, first + i, first + (i + 1) % kRoundSegments);
}

// Rings of a surface of revolution, each a radius and a height with the
// normal's radial and vertical parts, joined ring to ring.
struct Ring {
    float radius;
    float y;
    float normalRadial;
    float normalY;
};

void Revolve(LocalMesh& mesh, const Ring* rings, int count) {
    const int first = static_cast<int>(mesh.positions.size());
    for (int r = 0; r < count; ++r) {
        for (int i = 0; i < kRoundSegments; ++i) {
            const float c = std::cos(Angle(i));
            const float s = std::sin(Angle(i));
            Add(mesh, {rings[r].radius * c, rings[r].y, rings[r].radius * s},
                Vector3{rings[r].normalRadial * c, rings[r].normalY, rings[r].normalRadial * s}.Normalized());
        }
    }
    for (int r = 0; r + 1 < count; ++r) {
        const int low = first + r * kRoundSegments;
        const int high = low + kRoundSegments;
        for (int i = 0; i < kRoundSegments; ++i) {
            const int next = (i + 1) % kRoundSegments;
            // A ring shrunk to a point adds no area on that side.
            if (rings[r].radius > 0.0f) Triangle(mesh, low + i, high + i, low + next);
            if (rings[r + 1].radius > 0.0f) Triangle(mesh, low + next, high + i, high + next);
        }
    }
}

void Cylinder(LocalMesh& mesh) {
    const Ring rings[] = {{0.5f, -0.5f, 1.0f, 0.0f}, {0.5f, 0.5f, 1.0f, 0.0f}};
    Revolve(mesh, rings, 2);
    Disc(mesh, 0.5f, true);
    Disc(mesh, -0.5f, false);
}

void Cone(LocalMesh& mesh) {
    // Radius 0.5 falling to 0 over a height of 1: the side's normal leans up by 0.5.
    const Ring rings[] = {{0.5f, -0.5f, 1.0f, 0.5f}, {0.0f, 0.5f, 1.0f, 0.5f}};
    Revolve(mesh, rings, 2);
    Disc(mesh, -0.5f, false);
}

// An ellipsoid of radius 0.5 across and `capHeight` up at each end, with a
// straight middle between: a sphere when capHeight is 0.5, a capsule below.
void RoundEnded(LocalMesh& mesh, float capHeight) {
    const float middle = 0.5f - capHeight;
    const int perCap = capHeight >= 0.5f ? kSphereRings / 2 + 1 : kCapRings;
    Ring rings[2 * (kSphereRings / 2 + 1) + 2];
    int count = 0;
    const auto add = [&](float angle, float centre) {
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        // The ellipse's normal: its gradient over the radii squared.
        rings[count++] = {0.5f * c, centre + capHeight * s, c / 0.5f, s / std::max(capHeight, 1e-4f)};
    };
    const float quarter = std::numbers::pi_v<float> / 2.0f;
    for (int i = 0; i <= perCap; ++i) add(-quarter + quarter * static_cast<float>(i) / perCap, -middle);
    for (int i = middle > 0.0f ? 0 : 1; i <= perCap; ++i) add(quarter * static_cast<float>(i) / perCap, middle);
    Revolve(mesh, rings, count);
}

// A box whose edges are rounded by a radius in world units: each face is a
// grid whose outer rows bend onto the edges, so neighbouring faces meet.
void RoundedBox(LocalMesh& mesh, const Vector3& scale) {
    const Vector3 size{std::max(std::fabs(scale.x), 1e-4f), std::max(std::fabs(scale.y), 1e-4f),
                       std::max(std::fabs(scale.z), 1e-4f)};
    const float radius = std::min(kEdgeRadius, kEdgeShare * std::min({size.x, size.y, size.z}));
    const Vector3 half{size.x * 0.5f, size.y * 0.5f, size.z * 0.5f};
    const Vector3 inner{half.x - radius, half.y - radius, half.z - radius};
    const auto steps = [](float halfSide, float innerSide) { return std::array<float, 4>{-halfSide, -innerSide, innerSide, halfSide}; };
    // Each face: its axis, its sign, and the two axes across it (in an order that faces outward).
    struct Face {
        int axis;
        float sign;
        int u;
        int v;
    };
    constexpr Face faces[] = {{0, 1, 1, 2}, {0, -1, 2, 1}, {1, 1, 2, 0}, {1, -1, 0, 2}, {2, 1, 0, 1}, {2, -1, 1, 0}};
    const auto component = [](const Vector3& vector, int axis) { return axis == 0 ? vector.x : (axis == 1 ? vector.y : vector.z); };
    for (const Face& face : faces) {
        const auto across = steps(component(half, face.u), component(inner, face.u));
        const auto up = steps(component(half, face.v), component(inner, face.v));
        const int first = static_cast<int>(mesh.positions.size());
        for (int j = 0; j < 4; ++j) {
            for (int i = 0; i < 4; ++i) {
                float point[3];
                point[face.axis] = face.sign * component(half, face.axis);
                point[face.u] = across[static_cast<std::size_t>(i)];
                point[face.v] = up[static_cast<std::size_t>(j)];
                const Vector3 onBox{point[0], point[1], point[2]};
                const Vector3 core{std::clamp(onBox.x, -inner.x, inner.x), std::clamp(onBox.y, -inner.y, inner.y),
                                   std::clamp(onBox.z, -inner.z, inner.z)};
                const Vector3 out = (onBox - core).Normalized();
                const Vector3 world = core + out * radius;
                // Back to the unit box; the normal is given in the space the renderer scales back.
                Add(mesh, {world.x / size.x, world.y / size.y, world.z / size.z}, Vector3::Scale(out, size));
            }
        }
        for (int j = 0; j < 3; ++j) {
            for (int i = 0; i < 3; ++i) {
                const int a = first + j * 4 + i;
                QuadOf(mesh, a, a + 1, a + 5, a + 4);
            }
        }
    }
}

} // namespace

void BuildShapeMesh(PrimitiveShape shape, const Vector3& scale, LocalMesh& mesh) {
    mesh.Clear();
    switch (shape) {
    case PrimitiveShape::Sphere: RoundEnded(mesh, 0.5f); return;
    case PrimitiveShape::Cylinder: Cylinder(mesh); return;
    case PrimitiveShape::Cone: Cone(mesh); return;
    case PrimitiveShape::Capsule: {
        const float across = std::max((std::fabs(scale.x) + std::fabs(scale.z)) * 0.5f, 1e-4f);
        const float height = std::max(std::fabs(scale.y), 1e-4f);
        RoundEnded(mesh, std::min(0.5f, 0.5f * across / height));
        return;
    }
    case PrimitiveShape::Wedge: Wedge(mesh); return;
    case PrimitiveShape::RoundedBox: RoundedBox(mesh, scale); return;
    case PrimitiveShape::Star: Star(mesh); return;
    case PrimitiveShape::Plane:
        FlatPolygon(mesh, {{-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}}, {0, 1, 0});
        return;
    case PrimitiveShape::Quad:
        FlatPolygon(mesh, {{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}}, {0, 0, -1});
        return;
    default: Cube(mesh); return;
    }
}

bool IsClosedShape(PrimitiveShape shape) { return shape != PrimitiveShape::Plane && shape != PrimitiveShape::Quad; }

} // namespace App
