/*
 * Looks up the room's screen by type, with a message for its absence.
 */
#include "room/ui/RoomUI.h"

#include "framework/UIManager.h"

namespace Kiln::UI {

Main::Scripts::UserInterface::RoomUI* UIManager::RoomUI() { return Screen<Main::Scripts::UserInterface::RoomUI>("RoomUI missing !"); }

} // namespace Kiln::UI
