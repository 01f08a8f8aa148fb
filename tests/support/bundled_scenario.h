#pragma once
// The bundled scenario as the build compiled it, read into a game.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/data_files.h"
#include "core/game.h"

namespace qz::testing {

inline void LoadBundledScenario(Game& game) {
  Result<std::string> content =
      ReadWholeFile(std::filesystem::path(QZ_BINARY_DIR) / "data" / kContentFileName);
  ASSERT_TRUE(content.ok()) << "the bundled scenario is not built";
  ASSERT_TRUE(ReadContentImage(game, *content).ok());
}

}  // namespace qz::testing
