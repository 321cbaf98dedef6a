#include "engine/core/assets/assetmanager.h"
#include "engine/core/base/settings/settings.h"
#include "engine/core/files/file.h"
#include "engine/core/files/flatfile.h"
#include "engine/core/files/stringtable.h"
#include "engine/core/files/xmldocument.h"
#include "engine/core/models/containers/containerfile.h"
#include "engine/core/models/meshes/skinmesh.h"
#include "engine/core/models/modelinstance.h"
#include "engine/core/models/schema/p3dfile.pb.h"
#include "engine/core/render/renderer.h"
#include "engine/core/sound/oggdatasource.h"
#include "engine/core/sprites/animatedsprite.h"
#include "engine/core/sprites/animatedtexture.h"
#include "engine/core/text/fontregistry.h"
#include "engine/core/text/minivecfont.h"
#include "engine/core/text/textgraphic.h"
#include "engine/core/textures/codecs/imagecodecs.h"
#include "fuzz/checksums.h"
#include "fuzz/rig.h"
#include "fuzz/targets.h"
#include "packer/packwriter.h"
#include "support/collada.h"
#include "support/oggwriter.h"
#include "support/pictures.h"

namespace fuzz {
namespace {

using namespace FH50;

// Files.

bool ReadPack(Rig& rig, std::string_view bytes) {
  support::WriteFile(rig.WorkingFolder() / "input.qmp", bytes);  // A pack is mapped, so it must be a real file.
  TFileTable table;
  MountFlatFile(table, "::input.qmp");
  for (const auto& [name, source] : table) {
    TFlatFileMap entry;
    if (!entry.Open(source, TFileMode::kRead)) return false;
    TBytes content(entry.Length());
    entry.Read(content.data(), entry.Length());
  }
  return !table.empty();
}

Inputs PackSeeds(Rig&) {
  return {*packer::BuildPack({{"gui/hud.txt", ParkFile("gui/hud/hintButton.txt")}, {"Empty", ""}, {"a", "b"}})};
}

bool ReadXml(Rig&, std::string_view bytes) {
  TiXmlDocument document;
  return document.LoadFile(MemoryAsset("input.xml", bytes).name) && document.SaveToString().HasText();
}

Inputs ZxmlSeeds(Rig&) {
  return {packer::BuildZxml(ParkFile("settings.xml")), packer::BuildZxml("\xEF\xBB\xBF<a b='&#xE9;'>\r\n</a>")};
}

bool ReadStrings(Rig&, std::string_view bytes) {
  TStringTable table;
  table.Load(MemoryAsset("input.xml", bytes).name);
  for (const char* label : {"a", "b", "c"}) table.GetString(label, "one", "%b%");
  std::vector<TString> labels;
  table.GetFlashLabels(labels);
  return table.GetString("ok") == "OK";
}

Inputs StringSeeds(Rig&) { return {ParkFile("strings.xml")}; }

// Pictures.

template <Image (*Decode)(const TString&, int)>
bool ReadPicture(Rig&, std::string_view bytes) {
  return static_cast<bool>(Decode(MemoryAsset("input", bytes).name, MaxTextureSize));
}

bool ReadPng(Rig& rig, std::string_view bytes) { return ReadPicture<ReadPngImage>(rig, WithPngChecksums(bytes)); }

Inputs PngSeeds(Rig&) {
  return {support::EncodePng(9, 7, support::Coordinates), ParkFile("gui/graphics/controls/barMid.png")};
}

Inputs JpegSeeds(Rig&) {
  using support::JpegKind;
  Inputs seeds = {ParkFile("scenes/flp_peak/tile3.jpg")};
  for (const auto kind : {JpegKind::kBaseline, JpegKind::kProgressive, JpegKind::kGrey, JpegKind::kCmyk,
                          JpegKind::kAdobeCmyk, JpegKind::kYcck}) {
    seeds.push_back(support::EncodeJpeg(20, 12, support::Coordinates, kind));
  }
  return seeds;
}

// Text.

/// Lays the text out and draws it both ways. False when it covers nothing.
bool ShowText(Rig& rig, const TString& markup, const TString& face) {
  constexpr int kSide = 128;
  const auto text = TTextGraphic::Create(markup, kSide, kSide, kHAlignCenter, face, 16, TColor(1.0f, 1.0f, 1.0f, 1.0f));
  const TVec2 centre(kSide / 2, kSide / 2);
  text->SetHoverPoint(&centre);
  text->GetFirstFittingLine(1);
  rig.Draw2d([&] { text->Draw({0, 0}, kSide); });
  text->Draw({0, 0}, kSide, 1, 1, TTexture::CreateTexture(kSide, kSide, true, TextureKind::kScratch));
  return !text->GetBounds(1).IsEmpty();
}

bool ReadMarkup(Rig& rig, std::string_view bytes) { return ShowText(rig, bytes, "fonts/body.mvec"); }

bool ReadFont(Rig& rig, std::string_view bytes) {
  const MemoryAsset file("input.mvec", bytes);
  TFontRegistry fonts;  // The game's would keep every font for good.
  return ShowText(rig, "! \"#<b><i>$</i></b> <outline size='2'>%&W</outline> <u>g\u00E9</u>", file.name) &&
         !fonts.LookUp(file.name).IsEmpty();
}

Inputs FontSeeds(Rig&) { return ParkFiles("fonts", ".mvec"); }

// Animations.

bool PlayAnimation(Rig& rig, const TString& name) {
  const auto texture = TAnimatedTexture::Get(name, true);
  if (!texture) return false;
  const auto sprite = TAnimatedSprite::Create();
  sprite->SetDrawable(texture);
  sprite->PlayTimeline(kMainTimeline);
  rig.Draw2d([&] {
    for (const uint32_t stepMs : {0, 50, 100, 300, 5000}) {
      rig.clock.Advance(stepMs);
      sprite->Draw(TDrawSpec());
      sprite->GetBounds(TDrawSpec());
    }
  });
  TAssetManager::Instance()->ServiceLoader();
  return texture->GetFrameCount() > 0;
}

bool ReadAnimation(Rig& rig, std::string_view bytes) {
  return PlayAnimation(rig, MemoryAsset("cursor/input.xml", bytes).name);
}

Inputs AnimationSeeds(Rig&) { return {ParkFile("cursor/default.xml"), ParkFile("cursor/collect.xml")}; }

bool ReadBinaryAnimation(Rig&, std::string_view bytes) {
  SetSetting("animreadoldscript", "1");
  return LoadDescription(MemoryAsset("input.anm", bytes).name).has_value();
}

// Sound.

bool ReadOgg(Rig&, std::string_view bytes) {
  const std::string ogg = support::WithOggChecksums(bytes);
  const MemoryAsset file("input.ogg", ogg);
  const auto source = TSoundDataSourceBuilder::CreateSource(file.name, /*stream=*/ogg.size() % 2 == 1);
  if (!source) return false;
  TBytes samples(4096);
  source->Read(samples, static_cast<uint32_t>(source->GetSize() / 2));
  return source->Read(samples, 0) > 0;
}

Inputs OggSeeds(Rig&) {
  return {ParkFile("audio/sfx/click.ogg"), support::EncodeOgg(0.1, 2), support::EncodeOgg(2.1, 1, 8000)};
}

// Models.

/// Draws each model of the file under each of its animations.
bool ShowModels(Rig& rig, const TString& name) {
  const auto file = TContainerFile::Get(name, true);
  rig.Draw([&] {
    TRenderer::Instance().Begin3d();
    for (const auto& model : file->GetModels()) {
      TModelInstance instance(model);
      for (const auto& animation : file->GetAnimations()) {
        instance.GetAnimations().PushBack(T3dAnimationInstance::Create(animation, PlayMode::kLoop, 0.7f, 1, nullptr));
      }
      instance.Draw();
    }
    TRenderer::Instance().End3d();
  });
  TAssetManager::Instance()->ServiceLoader();
  return !file->GetModels().IsEmpty();
}

bool ReadCollada(Rig& rig, std::string_view bytes) { return ShowModels(rig, MemoryAsset("input.dae", bytes).name); }

Inputs ColladaSeeds(Rig&) { return {support::BendingCucumber()}; }

bool ReadModelFile(Rig& rig, std::string_view bytes) { return ShowModels(rig, MemoryAsset("input.p3d", bytes).name); }

Inputs ModelFileSeeds(Rig&) {
  const auto source = TContainerFile::Get("models/cucumber/cucumber", true);
  FhProtoBuf::P3dFile file;
  source->GetModel("MaxScene")->WriteProto(*file.add_models());
  source->GetAnimation("animation")->WriteProto(*file.add_animations());
  ClassCast<TSkinMesh>(source->GetMesh("body"))->WriteProto(*file.add_skins());
  return {file.SerializeAsString()};
}

}  // namespace

std::vector<Target> EngineTargets() {
  return {
      {"pack", ReadPack, PackSeeds},
      {"zxml", ReadXml, ZxmlSeeds},
      {"strings", ReadStrings, StringSeeds},
      {"png", ReadPng, PngSeeds},
      {"jpeg", ReadPicture<ReadJpegImage>, JpegSeeds},
      {"jpeg2000", ReadPicture<ReadJpeg2000Image>},
      {"font", ReadFont, FontSeeds},
      {"markup", ReadMarkup, nullptr, kText},
      {"animation", ReadAnimation, AnimationSeeds, kText},
      {"anm", ReadBinaryAnimation},
      {"ogg", ReadOgg, OggSeeds},
      {"collada", ReadCollada, ColladaSeeds, kText},
      {"p3d", ReadModelFile, ModelFileSeeds},
  };
}

}  // namespace fuzz
