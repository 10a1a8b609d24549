#pragma once

#include "app/render/CameraView.h"
#include "app/render/DamageTracker.h"
#include "app/render/DepthRaster.h"
#include "app/render/DrawList.h"
#include "app/render/Placement.h"
#include "app/render/Shading.h"
#include "app/render/ShapeMeshes.h"

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/ui/MeshFilter.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Engine {
class Camera;
class GameObject;
class Transform;
class World;
} // namespace Engine

namespace App {

// Figures of the last frames, for tests and benchmarks.
struct DepthSceneStats {
    // Frames drawn whole (a new camera, light or size) and the rest.
    std::uint64_t wholeFrames = 0;
    std::uint64_t partialFrames = 0;
    // Pixels cleared and drawn again in the last frame.
    long long pixelsLastFrame = 0;
    // Light map texels drawn again in the last frame.
    long long shadowTexelsLastFrame = 0;
    // Pixels of the last frame's regions whose colour was worked out again
    // (the others still showed what they were shaded from, unchanged).
    long long shadedPixelsLastFrame = 0;
};

// Draws the meshes of the loaded scenes with a depth buffer into a picture
// kept from frame to frame (for cameras that ask for it, see
// Engine::Camera::DepthBuffered), lit like the cards (Lambert and ambient)
// with soft shadows from a light depth map, and hands the picture to the
// draw list as tiles under everything else.
//
// Only what changed is drawn again: every mesh keeps its triangles, its
// projection and its place on the window and in the light map; a mesh that
// moved, changed colour, appeared or went away marks where it was and
// where it is now, and the shadows it threw or throws mark the surfaces
// they fall on. Those regions are cleared and drawn again with the meshes
// that reach into them; tiles whose pixels changed get a new version, so
// the rasteriser copies only them. A new camera, light or window size
// draws everything. The lists keep their capacity: a steady frame
// allocates nothing.
class DepthSceneDrawer {
public:
    DepthSceneDrawer();

    void Paint(Engine::World& world, const Engine::Camera& camera, const CameraView& view, DrawList& list);

    [[nodiscard]] const DepthTarget& Picture() const noexcept { return target; }
    [[nodiscard]] const DepthSceneStats& Stats() const noexcept { return stats; }

private:
    struct Corner {
        Engine::Vector3 world;
        float ambient[3];
        float direct[3];
    };
    // Where a piece may reach: the pixels it may cover, the light map texels its shadow
    // lookups may read, and its farthest point along the light.
    struct PieceBounds {
        PixelBox screen;
        PixelBox texels;
        float lightFar = 0.0f;
    };
    // How a triangle takes shadows, the same from every eye: the map its pixels read (none where
    // the light does not reach it or its mesh takes no shadows), its bias against its own shadow,
    // and where it lies in the light map; worked out for the mesh's place in the light map of
    // `version`, the first time the triangle faces the eye there.
    struct TriangleShadow {
        std::uint64_t version = 0;
        const LightDepthMap* shadows = nullptr;
        float bias = 0.0f;
        PixelBox texels;
        float lightFar = 0.0f;
    };
    struct Mesh {
        Engine::ObjectId id;
        std::uint64_t digest = 0;
        std::uint64_t seenFrame = 0;
        std::uint64_t changedFrame = 0;
        std::uint64_t projectedFrame = 0;
        bool live = false;
        // Unchanged for a while: drawn into the still layers, not into every region.
        bool settled = false;
        bool castsShadow = true;
        bool receivesShadow = true;
        bool closed = true;
        std::vector<Corner> corners;
        std::vector<std::array<int, 3>> triangles;
        std::vector<Engine::Vector3> faceNormals;
        // The triangles that may be nearest the light, drawn into the light map.
        std::vector<std::size_t> casterTriangles;
        // On the window: per corner, and the boxes where it is and was.
        std::vector<Engine::Vector3> eye;
        std::vector<RasterVertex> raster;
        PixelBox screenBox;
        // In the light map: per corner (texel x, y and depth), and its box.
        std::vector<std::array<float, 3>> light;
        PixelBox lightBox;
        // Counts its placings in the light map; per triangle, how it takes shadows.
        std::uint64_t lightVersion = 0;
        std::vector<TriangleShadow> triangleShadows;
        // The nearest of its corners to the light, along the light.
        float lightNear = 0.0f;
        float lightFar = 0.0f;
        Engine::Vector3 boundsMin;
        Engine::Vector3 boundsMax;
        // What the window shows of it from this eye: its triangles that face the eye, cut at the
        // near plane, each with the box of pixels it may cover. Set up whenever it is projected,
        // so that each frame draws them into its regions as they are.
        std::vector<ShadedTriangle> pieces;
        std::vector<PieceBounds> pieceBounds;
    };
    // Finds the piece a pixel holds from the id DrawRegion gave it (the mesh's slot, then the
    // piece), and tells whether what it shaded before still stands.
    class PieceTable final : public TriangleTable {
    public:
        explicit PieceTable(DepthSceneDrawer& drawer) : drawer(drawer) {}
        [[nodiscard]] ShadedTriangle* Find(std::uint32_t id) override;
        [[nodiscard]] Standing Keeps(std::uint32_t id) override;
        [[nodiscard]] const std::vector<PixelBox>& LightChanges() const override { return drawer.lightRegions; }

    private:
        DepthSceneDrawer& drawer;
    };
    // An id is the mesh's slot above this many bits and the piece below them.
    static constexpr int kPieceBits = 13;
    // A mesh as the scene holds it this frame.
    struct Found {
        Engine::ObjectId id;
        Placement placement;
        Engine::Color color;
        Engine::PrimitiveShape shape = Engine::PrimitiveShape::Cube;
        bool glow = false;
        bool castsShadow = true;
        bool receivesShadow = true;
    };
    // The light's frame: axes across the map and along the light, and the
    // part of that frame the map covers.
    struct LightFrame {
        Engine::Vector3 right;
        Engine::Vector3 up;
        Engine::Vector3 along;
        float minRight = 0.0f;
        float minUp = 0.0f;
        float texelsPerUnit = 1.0f;
    };

    void Consider(const Engine::GameObject& object, const Placement& placement);
    // Brings the mesh's slot up to date, marking where it changed.
    void Update(const Found& each, const CameraView& view);
    Mesh& SlotFor(Engine::ObjectId id);
    // The shape's triangles in its local space.
    const LocalMesh& ShapeOf(Engine::PrimitiveShape shape, const Engine::Vector3& scale);
    void Rebuild(Mesh& mesh, const Found& found);
    void Project(Mesh& mesh, const CameraView& view) const;
    void SetUpPieces(Mesh& mesh, const CameraView& view) const;
    void AddPieces(Mesh& mesh, std::size_t triangle, const CameraView& view) const;
    void ProjectToLight(Mesh& mesh) const;
    void SetUpTriangleShadow(Mesh& mesh, std::size_t triangle) const;
    [[nodiscard]] bool FitLightFrame();
    void MarkScreen(const PixelBox& box);
    void MarkLight(const Mesh& mesh);
    void MarkShadowedSurfaces(const PixelBox& lightBox, const CameraView& view);
    // A mesh unchanged for a while joins the still layers; one that changes leaves them.
    void Settle(std::size_t slot);
    void Unsettle(const Mesh& mesh);
    // Brings a still layer up to date where settled meshes left it, or builds it whole if it is not ready.
    void KeepStill();
    void KeepStillLight();
    template <class Layer, class Draw>
    static void KeepStillLayer(Layer& layer, const PixelBox& all, bool& ready, std::vector<PixelBox>& marks, int most,
                               const Draw& draw);
    void DrawCasters(LightDepthMap& map, const PixelBox& area, bool settled) const;
    static void DrawMeshCasters(LightDepthMap& map, const PixelBox& area, const Mesh& mesh);
    void DrawMeshes(DepthLayer& layer, const PixelBox& area, bool settled) const;
    void DrawPieces(DepthLayer& layer, const PixelBox& area, std::size_t slot) const;
    void DrawLightRegion(const PixelBox& region);
    void DrawRegion(const PixelBox& region);
    void AddTiles(DrawList& list);
    static void Merge(std::vector<PixelBox>& boxes, int most);

    std::vector<Found> found;
    std::vector<Mesh> meshes;
    std::size_t cursor = 0;
    std::uint64_t frame = 0;
    LocalMesh scratch;
    std::vector<LocalMesh> shapes;
    std::vector<Engine::Vector3> normals;
    std::vector<PixelBox> screenMarks;
    std::vector<PixelBox> lightMarks;
    // The nearest to the light of the casters that marked the light map this frame.
    float lightMarksNearest = 0.0f;
    // The light map texels drawn again this frame, for telling which surfaces' shadows may have changed.
    std::vector<PixelBox> lightRegions;
    DepthTarget target;
    LightDepthMap lightMap;
    // What the settled meshes alone give: regions start from these and draw only the meshes that
    // move. They are kept while the eye and the light stay, and built again when next needed.
    DepthLayer still;
    LightDepthMap stillLight;
    bool stillReady = false;
    bool stillLightReady = false;
    // Where settled meshes that started changing or went away were, in the still layers.
    std::vector<PixelBox> stillMarks;
    std::vector<PixelBox> stillLightMarks;
    // The eye, the light and the window are as they were last frame: colours that still show
    // what they were shaded from are right.
    bool keepShading = false;
    LightFrame lightFrame;
    SceneLight light;
    bool lightFound = false;
    std::uint64_t lightDigest = 0;
    // The eye of this frame, for telling the faces turned to it.
    Engine::Vector3 eyePosition;
    Engine::Vector3 eyeForward;
    bool orthographic = false;
    // Something left the light map: fit it again this frame.
    bool refit = false;
    std::uint64_t cameraDigest = 0;
    bool wholeFrame = true;
    bool wholeLight = true;
    std::uint32_t background = 0;
    // Tiles of the picture and the version each was last drawn at.
    int tileSize = 64;
    int tileColumns = 0;
    int tileRows = 0;
    std::vector<std::uint64_t> tileVersions;
    std::uint64_t nextVersion = 1;
    DepthSceneStats stats;
};

} // namespace App
