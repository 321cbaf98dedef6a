#include "engine/core/base/settings/settings.h"
#include "engine/core/files/stringtable.h"
#include "engine/core/math/convert.h"
#include "engine/core/render/renderer.h"
#include "engine/core/script/luabinder.h"
#include "engine/core/script/luatable.h"
#include "engine/core/sound/sound.h"
#include "engine/core/windows/screen.h"
#include "engine/core/windows/windowbindings.h"
#include "engine/core/windows/windowmanager.h"
#include "engine/platform/app/platform.h"

namespace FH50 {
namespace {

uint32_t RandRange(int low, int high) { return static_cast<uint32_t>(TPlatform::Instance()->RandRange(low, high)); }

TString GetString(const TString& key, const TString& a1, const TString& a2, const TString& a3, const TString& a4,
                  const TString& a5) {
  if (key.StartsWith("#")) return key.Substring(1);
  return TPlatform::Instance()->GetStringTable()->GetString(key, a1, a2, a3, a4, a5);
}

void PlaySound(const TString& name) {
  if (const auto sound = TSound::Get(name)) sound->Play();
}

void FillRect(TLuaTable* edges, TLuaTable* color) {
  const TScreen* screen = TWindowManager::Instance()->GetRootScreen();
  if (!screen) return;
  const auto edge = [edges](int index) { return TruncateToInt(edges->GetNumber(index)); };
  const TRect rect = TRect::Intersection({edge(1), edge(2), edge(3), edge(4)}, screen->GetRect());
  if (rect.IsEmpty()) return;

  TRenderer& renderer = TRenderer::Instance();
  renderer.PushClipRect(rect);
  renderer.FillRect(rect, color->ToColor({}));
  renderer.PopClipRect();
}

}  // namespace

void BindServiceFunctions(lua_State* state) {
  BindFunction(state, "RandRange", RandRange);
  BindFunction(state, "RandFloat", [] { return TPlatform::Instance()->RandFloat(); });
  BindFunction(state, "GetTimer", [] { return TPlatform::Instance()->GetTimer(); });
  BindFunction(state, "StringToClipboard", TPlatform::StringToClipboard);
  BindFunction(state, "GetConfig", GetSetting);
  BindFunction(state, "IsEnabled", GetSettingBool);
  BindFunction(state, "_GetString", GetString);
  BindFunction(state, "PlaySound", PlaySound);
  BindFunction(state, "FillRect", FillRect);
}

}  // namespace FH50
