// huedeck-room-preview: a still picture of the room built from content/room/
// at chosen item levels, drawn offscreen through the game's own renderer
// and saved as a PNG. For looking at the room's models before the room
// scene exists; it plays nothing.

#include "app/render/DrawList.h"
#include "app/render/FramePainter.h"
#include "app/sdl/Display.h"
#include "app/sdl/Rasterizer.h"
#include "app/sdl/SdlContext.h"

#include "engine/core/FrameTime.h"
#include "engine/core/World.h"
#include "engine/ui/Screen.h"
#include "puzzle/LevelContent.h"
#include "room/RoomPreview.h"

#include <charconv>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Main::Scripts::Room::RoomPreviewSettings;

constexpr const char* kHelp = R"(usage: huedeck-room-preview --out FILE.png [options]
  --size WxH        picture size in pixels (default 540x960)
  --level L         every item at level L, 0 to 6 (default 0)
  --levels A,B,...  the sixteen items' levels by id
  --grey            the furniture in its grey look
  --no-labels       no requirement labels
)";

// Accepts a text that is a whole number from end to end: "540" gives 540, while an empty text,
// "12px" or a number too large for int gives nothing. A leading minus is read, so callers check
// the range.
std::optional<int> Number(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// kItemLevelCount is the first level out of range. A malformed text and a level outside the range
// both come back as nothing, so callers need one test.
std::optional<int> Level(std::string_view text) {
    const auto level = Number(text);
    if (!level || *level < 0 || *level >= Main::Scripts::Room::kItemLevelCount) return std::nullopt;
    return level;
}

// Prints the message with the usage text and returns 2, which main passes on as the exit code; a
// RoomContentError or a failed save returns 1 without the usage text.
int Fail(const std::string& message) {
    std::cerr << "huedeck-room-preview: " << message << '\n' << kHelp;
    return 2;
}

} // namespace

// Reads the options left to right, loads the room content, opens SDL and a display, then builds
// the room in a world, steps it once and saves the painted picture. Options act at once, so a
// later one overrides an earlier: --level 3 followed by --levels has its filled levels replaced.
int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    RoomPreviewSettings settings;
    std::string out;
    int width = 540;
    int height = 960;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        // An option missing its value matches no branch below and ends in the unknown or
        // incomplete message.
        const bool hasValue = i + 1 < arguments.size();
        if (argument == "--help") {
            std::cout << kHelp;
            return 0;
        } else if (argument == "--grey") {
            settings.greyFurniture = true;
        } else if (argument == "--no-labels") {
            settings.labels = false;
        } else if (argument == "--out" && hasValue) {
            out = arguments[++i];
        } else if (argument == "--size" && hasValue) {
            const std::string_view size = arguments[++i];
            const auto cross = size.find('x');
            const auto w = Number(size.substr(0, cross));
            // Without an x, cross is npos and the first number takes the whole text, so the height
            // is left empty here to refuse it.
            const auto h = cross == std::string_view::npos ? std::nullopt : Number(size.substr(cross + 1));
            if (!w || !h || *w < 16 || *h < 16 || *w > 4096 || *h > 4096) return Fail("--size takes WxH from 16 to 4096");
            width = *w;
            height = *h;
        } else if (argument == "--level" && hasValue) {
            const auto level = Level(arguments[++i]);
            if (!level) return Fail("--level takes 0 to 6");
            settings.levels.fill(*level);
        } else if (argument == "--levels" && hasValue) {
            std::string_view list = arguments[++i];
            for (int& level : settings.levels) {
                const auto comma = list.find(',');
                const auto value = Level(list.substr(0, comma));
                if (!value) return Fail("--levels takes sixteen levels 0 to 6, separated by commas");
                level = *value;
                // Drops the piece just read: "2,0,5" becomes "0,5". After the last piece the list
                // is empty, and Level refuses an empty text, so a list that is too short fails.
                list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
            }
        } else {
            return Fail("unknown or incomplete option " + std::string(argument));
        }
    }
    if (out.empty()) return Fail("--out is required");

    const auto content = Main::Scripts::GamePlay::FindContentDirectory();
    if (!content) return Fail("no content folder found");
    Main::Scripts::Room::RoomContent room;
    try {
        room = Main::Scripts::Room::LoadRoomContent(*content / "room");
    } catch (const Main::Scripts::Room::RoomContentError& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }

    auto context = App::SdlContext::Start(true);
    if (auto* message = std::get_if<std::string>(&context)) return Fail(*message);
    // Opened after the context and so destroyed before it; display below refers into this variant,
    // which has to stay in scope until the picture is saved.
    auto opened = App::Display::Open(width, height, true);
    if (auto* message = std::get_if<std::string>(&opened)) return Fail(*message);
    App::Display& display = *std::get<std::unique_ptr<App::Display>>(opened);

    Engine::World world;
    // Set before the room is built, so building and stepping see the picture's size.
    world.System<Engine::Screen>().SetSize(display.PixelSize());
    (void)Main::Scripts::Room::BuildRoomPreview(world, room, settings);
    world.Step(Engine::FixedStep);
    App::FramePainter painter;
    App::DrawList list;
    App::Rasterizer rasterizer(display);
    painter.Paint(world, list);
    rasterizer.Draw(list);
    if (!display.SavePng(out)) {
        std::cerr << "huedeck-room-preview: could not save " << out << '\n';
        return 1;
    }
    return 0;
}
