#include "engine/core/script/assetloader.h"

#include <gmock/gmock.h>

#include "engine/core/assets/assetmanager.h"
#include "support/filefixture.h"

namespace FH50 {
namespace {

class AssetLoader : public support::FileFixture {
 protected:
  AssetLoader() {
    for (const char* name :
         {"img/a.png", "img/ui/b.png", "fx/anim.xml", "fx/anim_1.png", "fx/animal.png", "fx/z.png", "odd/note.txt"}) {
      WriteAsset(name, "");
    }
    assets.RegisterCreator({"png", "xml"}, [this](const TString& name) {
      requested += (requested.empty() ? "" : " ") + name.Str();
      return std::make_shared<TAsset>();
    });
  }

  /// The assets that a list asks for.
  std::string Requests(const std::string& list) {
    const std::string file = "list" + std::to_string(++listCount) + ".lua";
    WriteAsset(file, "list = " + list);
    requested.clear();
    TAssetLoader loader;
    EXPECT_TRUE(loader.RunScript(file, "list"));
    loader.Start();
    return requested;
  }

  TAssetManager assets;
  std::string requested;
  int listCount = 0;
};

TEST_F(AssetLoader, RequestsWhatTheListNames) {
  const std::pair<const char*, const char*> cases[] = {
      {"{'img/*'}", "img/a.png img/ui/b.png"},
      {"{{'img/'}, '-img/ui/*'}", "img/a.png"},
      {"{function() Add('img/') end}", "img/a.png"},
      {"{function() AddTree('img/')  Exclude('img/*') end}", "img/ui/b.png"},
      {"{'nothing/'}", ""},
      {"{'fx/'}", "fx/anim.xml fx/z.png"},
      {"{function() SetFlags('img/', 'alpha') end, 'img/', '-img/ui/'}", "img/a.png?alpha"},
      {"{'img/a', Start, _EndAtlas, 'fx/z'}", "img/a.png fx/z.png"},
  };
  for (const auto& [list, names] : cases) EXPECT_EQ(Requests(list), names) << list;
}

TEST_F(AssetLoader, EveryMatchingPrefixAddsItsOptions) {
  TAssetLoader loader;
  loader.SetFlags("images/", "alpha");
  loader.SetFlags("images/ui", "norotate");
  loader.SetFlags("images/x.png", "whole");
  EXPECT_EQ(loader.DecorateName("images/ui/a.png"), "images/ui/a.png?norotate,alpha");
  EXPECT_EQ(loader.DecorateName("images/x.png"), "images/x.png?alpha");
  EXPECT_EQ(loader.DecorateName("sounds/x.ogg"), "sounds/x.ogg");
}

TEST_F(AssetLoader, KeepsWhatAFailingListHadCollected) {
  WriteAsset("fails.lua", "Add('img/')  Add('odd/')  error('boom')");
  WriteAsset("empty.lua", "list = 5");
  TAssetLoader loader;
  EXPECT_FALSE(loader.RunScript("fails.lua", ""));
  EXPECT_FALSE(loader.RunScript("empty.lua", "list"));
  loader.Start();
  EXPECT_TRUE(assets.FindAsset("img/a.png"));
  EXPECT_THAT(Log(), testing::HasSubstr("TAssetLoader Failed to load odd/note.txt"));
}

}  // namespace
}  // namespace FH50
