#include "windowfixture.h"

#include "engine/core/assets/assetmanager.h"
#include "support/lua.h"

namespace FH50 {
namespace {

std::string StringTableRow(const std::string& label, const std::string& text) {
  return "<Row><Cell><Data>" + label + "</Data></Cell><Cell><Data>" + text + "</Data></Cell></Row>";
}

}  // namespace

void PrintTo(const TRect& rect, std::ostream* stream) {
  *stream << rect.left << "," << rect.top << " to " << rect.right << "," << rect.bottom;
}

void WindowFixture::SetUp() {
  WriteAsset("strings.xml", "<Workbook><Worksheet><Table>" + StringTableRow("Title", "Trail Warden") +
                                StringTableRow("Found", "%1% of %2%") + StringTableRow("FLASH_a", "x y") +
                                StringTableRow("FLASH_b", "1+1") + "</Table></Worksheet></Workbook>");
  ASSERT_TRUE(Start());
  AddPicture("red", 20, 10, {kRed});
  AddPicture("green", 20, 10, {kGreen});
  AddPicture("blue", 20, 10, {kBlue});
}

void WindowFixture::TearDown() {
  pictures_.clear();
  if (!expectsLuaErrors) {
    EXPECT_THAT(Log(), testing::Not(testing::ContainsRegex("Lua [Ee]rror")));
  }
  if (TWindowManager::Instance()) {
    EXPECT_EQ(lua_gettop(Script().GetMainState()), 0);
  }
}

std::string WindowFixture::Eval(const std::string& expressions) { return support::EvalLua(Script(), expressions); }

void WindowFixture::Lua(const std::string& code) { EXPECT_EQ(Eval("(function() " + code + " end)()"), ""); }

void WindowFixture::Spawn(const std::string& code) {
  Script().DoLuaString("return function() xpcall(function() " + code + " end, _ALERT) end");
}

TModalWindow& WindowFixture::OpenDialog(const std::string& builders) {
  Lua("PushModal('dialog')  MakeDialog{" + builders + "}");
  return *Manager().GetTopModal();
}

void WindowFixture::Post(MessageType type, const char* name) {
  Manager().PostMessage(std::make_unique<TMessage>(type, name));
}

std::string WindowFixture::TakeMessages() {
  RunFrame();
  Lua("taken = {}  for i, m in ipairs(gMessageQueue) do taken[i] = m.type .. ':' .. m.name end  gMessageQueue = {}");
  return Eval("toparams(taken)");
}

void WindowFixture::AddPicture(const char* name, int width, int height, const std::vector<uint32_t>& pixels,
                               bool alpha) {
  const auto& texture = pictures_.emplace_back(TTexture::CreateTexture(width, height, alpha, TextureKind::kKeepPixels));
  TAssetManager::Instance()->AddAsset(name, texture, false);
  const TextureLock lock(*texture, LockMode::kWriteOnly);
  ASSERT_TRUE(lock);
  for (int i = 0; i < width * height; ++i) {
    lock.Row(i / width)[i % width] = TColor32(pixels[static_cast<size_t>(i) % pixels.size()]);
  }
}

}  // namespace FH50
