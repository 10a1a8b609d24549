#pragma once

#include "puzzle/TableFootprint.h"

// The level tools read layouts by the game's own table footprints.
namespace LevelTools {

using Rect = Main::Scripts::GamePlay::TableGeometry::TableRect;
using Main::Scripts::GamePlay::TableGeometry::CardFootprint;
using Main::Scripts::GamePlay::TableGeometry::Contains;
using Main::Scripts::GamePlay::TableGeometry::GatheredFootprint;
using Main::Scripts::GamePlay::TableGeometry::LevelEndFootprints;
using Main::Scripts::GamePlay::TableGeometry::OpenFootprints;
using Main::Scripts::GamePlay::TableGeometry::RestFootprints;
using Main::Scripts::GamePlay::TableGeometry::RestPosition;
using Main::Scripts::GamePlay::TableGeometry::Separation;

} // namespace LevelTools
