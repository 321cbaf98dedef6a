#include <gmock/gmock.h>

#include <filesystem>

#include "framework/core/gui/layoutparser.h"
#include "framework/platform/system/stringtable.h"
#include "support/gamefixture.h"

namespace {

using ShippedLayouts = support::GameTest;

// The game passes over a missing label, picture or font in silence, so only a look at the screen would show it.
TEST_F(ShippedLayouts, NameOnlyTextsAndFilesThatExist) {
  ASSERT_TRUE(Launch());
  const std::filesystem::path assets = support::SourcePath("assets");
  int labels = 0;
  const auto check = [&](const TString& key, const TString& value) {
    SCOPED_TRACE(value.CStr());
    std::filesystem::path file = assets / value.CStr();
    if (key == "text") {
      ++labels;
      EXPECT_NE(gStringTable->GetString(value), MissingTextMarker());
    } else if (key == "font") {
      EXPECT_TRUE(exists(file.replace_extension(".mvec")));
    } else if (key.StartsWith("image") || key == "script") {
      EXPECT_TRUE(exists(file));
    }
  };

  for (const auto& entry : std::filesystem::recursive_directory_iterator(assets / "gui")) {
    if (entry.path().extension() != ".txt") continue;
    const ParsedLayout layout = ParseLayoutFile(entry.path().lexically_relative(assets).c_str());
    SCOPED_TRACE(layout.fileName.CStr());
    for (const LayoutToken& token : layout.tokens) {
      if (token.isAttribute) check(token.name, token.value);
    }
    for (const auto& [name, style] : layout.styles) {
      for (const auto& [key, value] : style) check(key, value);
    }
  }
  EXPECT_GT(labels, 0);
  EXPECT_THAT(Log(), testing::Not(testing::HasSubstr("ERROR: Layout")));
}

}  // namespace
