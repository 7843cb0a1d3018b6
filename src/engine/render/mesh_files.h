// Model parts made by tools/models: the text mesh format and the meshes loaded from it.
//
//   vmesh 1 VERTICES TRIANGLES
//   v px py pz nx ny nz u v      (VERTICES lines)
//   f a b c                      (TRIANGLES lines, 0-based, counter-clockwise from outside)
//
// Blank lines and lines starting with '#' are skipped. The renderer loads a part the first time
// a MeshRenderer names it (`mesh` = the file's name without ".mesh", under content/models/).
#pragma once

#include <string>
#include <string_view>

#include "engine/render/meshes.h"

namespace vetla {

// Reads a mesh file's text. On failure gives false and `error` names the line and what was
// expected ("line 3: a vertex is \"v\" and eight numbers").
bool parseMeshText(std::string_view text, MeshData& out, std::string& error);

// Plain file names only (letters, digits, '_', '-', inner dots), so a scene cannot reach outside
// the models folder.
bool isPlainMeshName(std::string_view name);

}  // namespace vetla
