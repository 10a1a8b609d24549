#pragma once

#include "engine/models/ModelData.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Engine {

// A model file that cannot be used: the message names the file, the field
// and what is wrong, e.g. "content/room/desk.json: models.desk_2.parts[3].color:
// expected a colour \"#RRGGBB\"".
class ModelLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The attachment points a wearable model may sit on (see content/README.md).
[[nodiscard]] bool IsAttachmentPoint(std::string_view name);

// Reads a model file's text; `source` names the file in errors. Every model
// comes out whole: inherited parts resolved, parents before children.
// Throws ModelLoadError for anything malformed or incomplete.
[[nodiscard]] ModelFile ParseModelFile(std::string_view text, const std::string& source);

// Reads the model file at `path`; throws ModelLoadError when it cannot be
// read or is malformed.
[[nodiscard]] ModelFile LoadModelFile(const std::filesystem::path& path);

} // namespace Engine
