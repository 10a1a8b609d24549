#pragma once

#include "engine/math/Vector3.h"
#include "engine/models/ModelData.h"

#include <array>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace Main::Scripts::Room {

// A room file that cannot be used: the message names the file and the field.
class RoomContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where an item of the room stands and which models it shows. Furniture
// stands in the room; a resident's item sits on its resident's figure at
// the attachment point its models name.
struct RoomItemPlacement {
    int id = 0;
    // The ItemType name: "Wall" ... "ManDown".
    std::string type;
    bool isFurniture = true;
    // For a resident's item: "woman", "man" or "pet".
    std::string resident;
    // The model of level L is "<model>_<L>" in the file.
    std::string file;
    std::string model;
    // Furniture: the item's place in the room (its models are local to it).
    Engine::Vector3 position;
    Engine::Vector3 rotation;
    // Where the label floats: local to the item (furniture) or the figure (residents' items).
    Engine::Vector3 label;
    // Furniture: the ground it takes on its floor, [x0, z0, x1, z1] in room space, and which floor (0 or 1).
    std::array<float, 4> footprint{};
    int floor = 0;
    // The item's upgrade table, one entry per upgrade from level 0..5:
    // stars it needs, and whether it is bought with a rewarded video instead.
    std::vector<int> requiredStars;
    std::vector<bool> isRw;

    // The model name of a level 0..6.
    [[nodiscard]] std::string ModelOf(int level) const { return model + "_" + std::to_string(level); }
};

// A walkable surface for the residents: a convex polygon of room-space
// points, counter-clockwise seen from above (a floor, or the slope of the
// stairs from the bottom step to the landing).
struct WalkableArea {
    std::string name;
    std::vector<Engine::Vector3> polygon;
};

// A camera placement: position, Euler rotation in degrees and vertical field of view.
struct CameraPlacement {
    Engine::Vector3 position;
    Engine::Vector3 rotation;
    float fieldOfView = 30.0f;
};

// A resident's figure: its stand-in body model and where on it the
// attachment points of its wearables are, in the figure's space (feet at
// the origin, facing -z).
struct ResidentFigure {
    std::string name;
    std::string file;
    std::string body;
    std::map<std::string, Engine::Vector3, std::less<>> attachmentPoints;
};

// Where a preview shows a resident's figure (the real ones walk).
struct FigurePlacement {
    std::string resident;
    Engine::Vector3 position;
    float turn = 0.0f;
};

// Everything content/room/ holds: the layout of room.json and every model file it names.
struct RoomContent {
    // The room's own shell (plinth, floors' slabs, trims): models "<shell>" of its file.
    std::string shellFile;
    std::string shellModel;
    std::vector<RoomItemPlacement> items;
    std::vector<WalkableArea> walkable;
    CameraPlacement camera;
    std::vector<FigurePlacement> figures;
    std::vector<ResidentFigure> residents;
    // Model files by file name.
    std::map<std::string, Engine::ModelFile, std::less<>> files;

    // The item of that id, or nullptr.
    [[nodiscard]] const RoomItemPlacement* Item(int id) const;
    // The model of an item at a level; always there once loaded.
    [[nodiscard]] const Engine::Model& ItemModel(const RoomItemPlacement& item, int level) const;
    [[nodiscard]] const Engine::Model& Shell() const;
    // The figure of a resident ("woman", "man", "pet"), or nullptr.
    [[nodiscard]] const ResidentFigure* Resident(std::string_view name) const;
};

// The number of items and of levels per item.
inline constexpr int kRoomItemCount = 16;
inline constexpr int kItemLevelCount = 7;
// The most stars one upgrade may ask in content, so that sums of whole tables stay small.
inline constexpr int kMostStarsPerUpgrade = 100000;

// Loads room.json from the folder and every model file it names, checking
// that each item 0..15 is there once with all seven level models. Throws
// RoomContentError (naming the file and the field) for anything malformed.
[[nodiscard]] RoomContent LoadRoomContent(const std::filesystem::path& roomFolder);

} // namespace Main::Scripts::Room
