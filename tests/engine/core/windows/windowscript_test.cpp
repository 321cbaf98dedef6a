#include "engine/core/assets/assetmanager.h"
#include "engine/core/base/settings/settings.h"
#include "engine/core/files/file.h"
#include "engine/core/textures/textureatlas.h"
#include "windowfixture.h"

namespace FH50 {
namespace {

using testing::HasSubstr;

class WindowScript : public WindowFixture {
 protected:
  bool RunToTheEnd() {
    return RunUntil([] { return !Script().IsSuspended(); }, 100);
  }
};

TEST_F(WindowScript, SmallFunctionsGiveTheirAnswers) {
  SetSetting("colour", "1");
  OpenDialog(
      "Bitmap{name = 'picture', image = 'red'}, Bitmap{name = 'blank', image = 'absent'}, Window{w = 400, h = 90}");
  const std::pair<const char*, const char*> cases[] = {
      {"StripKeyFromLabel('&Quit & go')", "Quit & go @Q"},
      {"StripKeyFromLabel('&Über')", "Über "},
      {"StripKeyFromLabel('Plain')", "Plain "},
      {"TagHotKey('ctrl-x', 'EXit x'), TagHotKey('@q', 'Exit'), TagHotKey('', 'Exit')", "E<u>X</u>it x Exit Exit"},
      {"GetLabel('picture'), GetLabel('no')", "picture_is_not_a_TText_window_or_TButton no_is_not_found"},
      {"ImageLoaded('picture'), ImageLoaded('blank')", "true false"},
      {"GetString('#Title'), GetString('Found', 3, 12)", "Title 3 of 12"},
      {"GetConfig('colour', 'x'), GetConfig('absent', 'x'), IsEnabled('colour')", "1 x true"},
      {"RandRange(4, 4), RandRange(-1, -1), RandFloat() < 1", "4 4294967295 true"},
      {"toparams(Color(255, 0, 51))", "1 0 0.2 1"},
      {"toparams(DistributeX(3))", "100 200 300"},
      {"toparams(DistributeY(2))", "30 60"},
      {"SetState(kMute, true), GetState('mute')", "nil 1"},
      {"select('#', Facebook_IsLoggedIn()), GetModalWindowTime(), IsModalWindowOpen()", "0 0 false"},
      {"CreateNamedMessage(1000, 'n').type, CreateNamedMessage(0, 'n').name, CreateCloseMessage().other", "1000 n nil"},
      {"IsMovieReady(), _GetMovieVariable('v', 'default'), _SetMovieVariable('v', 1)", "false default false"},
  };
  for (const auto& [call, answer] : cases) EXPECT_EQ(Eval(call), answer) << call;
}

TEST_F(WindowScript, FillRectPaintsInsideTheScreen) {
  Draw([] { Lua("FillRect({790, -5, 900, 5}, {0, 0, 1, 1})"); });
  EXPECT_EQ(Pixel(795, 2), kBlue);
  EXPECT_EQ(Pixel(785, 2), kBlack);
}

TEST_F(WindowScript, StylesEndWithTheTableThatSetThem) {
  Lua("wide = {w = 50}");
  OpenDialog(R"(
    SetStyle{w = 10, h = 20},
    Window{name = 'a', AppendStyle(wide), AppendStyle(wide), Window{name = 'b'}, PopStyle(), Window{name = 'c'}},
    Group{SetStyle{h = 1}, ModifyStyle{w = 2}, Window{name = 'd'}},
    Window{name = 'e'})");
  const std::pair<const char*, TRect> cases[] = {
      {"a", {0, 0, 10, 20}}, {"b", {0, 0, 50, 20}}, {"c", {0, 0, 10, 20}}, {"d", {0, 0, 2, 1}}, {"e", {0, 0, 10, 20}}};
  for (const auto& [name, rect] : cases) EXPECT_EQ(Find(name).GetRect(), rect) << name;
  EXPECT_EQ(Eval("GetTag({}, 'w'), GetTag({w = false}, 'w')"), "nil false");
}

TEST_F(WindowScript, TheCreatingStackSurvivesBadDescriptions) {
  struct Refuser : TWindow {
    bool OnAttached() override { return false; }
  };
  Script().DefineWindowType<Refuser>("Refuser");
  OpenDialog(R"(Window{name = 'parent',
    function() DoWindow{typename = 'Unknown', name = 'unknown'} end,
    Refuser{name = 'refused', Window{name = 'inside'}},
    function() DestroyWindow('parent') end,
    Window{name = 'last'}})");
  Lua("PopWindow()  PopWindow()  DestroyWindow('dialog')  MakeDialog{Window{name = 'later'}}");
  RunFrame();
  for (const char* name : {"unknown", "refused", "last"}) EXPECT_EQ(Find(name).GetParent(), &Find("parent")) << name;
  EXPECT_EQ(Find("inside").GetParent(), &Find("refused"));
  EXPECT_EQ(Find("later").GetParent(), Manager().GetTopModal());
}

TEST_F(WindowScript, DialogsReturnTheirResult) {
  WriteAsset("quick.lua", "CloseWindow(5)");
  WriteAsset("slow.lua", "Pause(100)  CloseWindow(gDialogTable and gDialogTable.answer or 6)");
  WriteAsset("outer.lua", "CloseWindow(DoModal('quick.lua') + 10)");
  const std::pair<const char*, const char*> cases[] = {{"DoModal('quick.lua')", "5"},
                                                       {"DoModal('slow.lua')", "6"},
                                                       {"DisplayDialog{'slow.lua', answer = 'yes'}", "yes"},
                                                       {"DoModal('outer.lua')", "15"},
                                                       {"DisplayDialog{''}", "nil"}};
  for (const auto& [call, result] : cases) {
    Spawn(std::string("result = ") + call);
    ASSERT_TRUE(RunToTheEnd()) << call;
    EXPECT_EQ(Eval("result, gReturnValue, GetWindowDepth()"), result + std::string(" nil 1")) << call;
  }
}

TEST_F(WindowScript, AWindowThatClosedDuringAnotherWaitIsRemembered) {
  Spawn(
      "local low, high = PushModal('low'), PushModal('high')  PopModal(low)"
      "WaitForCloseMessage(low)  WaitForCloseMessage(high)");
  EXPECT_TRUE(RunToTheEnd());
}

TEST_F(WindowScript, AMainWindowSwapsItsContentAndEndsWhenPopped) {
  WriteAsset("first.lua", "MakeDialog{Window{name = 'first', w = 10, h = 10}}");
  WriteAsset("second.lua", "MakeDialog{Window{name = 'second', w = 30, h = 20}}");
  Spawn("DoMainWindow('first.lua')");
  Script().DoLuaString("SwapToModal('second.lua')");
  RunFrames(3);
  EXPECT_FALSE(Manager().GetTopModal()->FindChild("first"));
  EXPECT_EQ(Manager().GetTopModal()->GetRect(), TRect(0, 0, 30, 20));
  Script().DoLuaString("CloseWindow()");
  EXPECT_TRUE(RunToTheEnd());
}

TEST_F(WindowScript, QueuedMessagesComeNewestFirstAndPostedOnesKeepTheirIdentity) {
  for (const char* name : {"a", "b", "c"}) Post(MessageType::kGeneric, name);
  RunFrame();
  Spawn(R"(order = WaitForMessage().name .. WaitForMessage().name .. WaitForMessage().name
           local sent = CreateNamedMessage(kUserMessageBase, 'mine')
           PostMessage('no message')  PostMessage(sent)  collectgarbage()
           same = rawequal(WaitForMessage(1000), sent))");
  EXPECT_TRUE(RunToTheEnd());
  EXPECT_EQ(Eval("order, same"), "cba true");
}

TEST_F(WindowScript, WaitsEndByTimeOrByKey) {
  Spawn("result = WaitForMessage(100) or 'timeout'  Pause(1000, true)");
  RunFrame(99);
  EXPECT_EQ(Eval("result"), "nil");
  RunFrame(1);
  EXPECT_EQ(Eval("result"), "timeout");

  Post(MessageType::kGeneric, "kept");
  RunFrame();
  EXPECT_TRUE(Script().IsSuspended());
  Post(MessageType::kPressAnyKey);
  EXPECT_EQ(TakeMessages(), "0:kept");
  EXPECT_FALSE(Script().IsSuspended());
}

TEST_F(WindowScript, AWaitingCoroutineRunsInjectedCallsOnceAndSurvivesTheirErrors) {
  expectsLuaErrors = true;
  Spawn("count = 0  result = WaitForMessage(1000).name");
  Script().DoLuaString("count = count + 1  return coroutine.running() and 42", -1, 1);
  EXPECT_EQ(Script().PopNumber(), 42);
  Script().DoLuaString("count = count + 1  error('injected')");
  EXPECT_THAT(Log(), HasSubstr("injected"));
  Post(MessageType::kGeneric, "still waiting");
  RunFrame();
  EXPECT_EQ(Eval("count, result"), "2 still waiting");

  for (const char* ending : {"local _, command = HandleGetMessage()  command()", "HandleGetMessage()"}) {
    Spawn(std::string("count = 0  ") + ending);
    Script().DoLuaString("count = count + 1");
    EXPECT_EQ(Eval("count"), "1") << ending;
    EXPECT_FALSE(Script().IsSuspended());
  }
}

TEST_F(WindowScript, CallsAreQueuedWhileTheCoroutineDoesNotWaitForMessages) {
  Spawn("Yield()  WaitForMessage()");
  Script().DoLuaString("ran = true");
  EXPECT_EQ(Eval("ran"), "nil");
  RunToTheEnd();
  EXPECT_EQ(Eval("ran"), "true");
}

TEST_F(WindowScript, WaitingOutsideACoroutineIsAnError) {
  expectsLuaErrors = true;
  Script().DoLuaString("Pause(100)");
  EXPECT_THAT(Log(), HasSubstr("attempt to yield"));
  EXPECT_TRUE(RunFrame());
}

TEST_F(WindowScript, DeferredCommandsRunOnTheMainState) {
  Spawn(
      "gDeferredCommand = function() return coroutine.running() == nil end  onMain = Yield()"
      "started = StartMovie('intro.swf')");
  EXPECT_EQ(Eval("onMain, started, gDeferredCommand"), "true false nil");
}

TEST_F(WindowScript, ASplashShowsItsPictureUntilTimeoutOrKey) {
  Spawn("DisplaySplash('intro.swf', 'blue', 500)");
  RunFrames(20, 20);
  EXPECT_EQ(Pixel(400, 300), kBlue);
  RunFrames(10, 20);
  EXPECT_EQ(Eval("GetWindowDepth()"), "1");

  for (const bool abortable : {true, false}) {
    Spawn(std::string("SetDefaultStyle{disableAbort = ") + (abortable ? "false" : "true") +
          "}  DisplaySplash(nil, 'blue', 500)");
    RunFrames(10, 20);
    Post(MessageType::kPressAnyKey);
    RunFrame();
    EXPECT_EQ(Script().IsSuspended(), !abortable);
    RunToTheEnd();
  }

  Spawn("DisplaySplash(nil, nil, 500)");
  EXPECT_EQ(Eval("GetWindowDepth()"), "1");
}

TEST_F(WindowScript, ASplashLastsAsLongAsItsMovie) {
  Lua("playing = true  function _StartMovie() return true end  function _IsMoviePlaying() return playing end");
  Spawn("DisplaySplash('intro.swf', 'blue', 50)");
  RunFrames(20);
  EXPECT_EQ(Eval("GetWindowDepth(), ImageLoaded('splashimage')"), "2 false");
  Lua("playing = false");
  RunFrame();
  EXPECT_EQ(Eval("GetWindowDepth()"), "1");
}

TEST_F(WindowScript, KeyFrameCommandsSteerTheAnimation) {
  expectsLuaErrors = true;
  Lua("thisAnim = {stack = {}, current = {a = 'walk', kf = 3}}  Gosub('jump')");
  EXPECT_EQ(Eval("thisAnim.switchtotimeline, thisAnim.jumpto"), "jump nil");
  Lua("Returnsub()  Returnsub()");
  EXPECT_EQ(Eval("thisAnim.switchtotimeline, thisAnim.jumpto"), "walk 4");
  EXPECT_THAT(Log(), HasSubstr("Animation stack empty"));
}

TEST_F(WindowScript, AssetListsBuildOneAtlasThatStaysResident) {
  ASSERT_TRUE(TTexture::GetTexture("red")->Save("user:red.png", 1));
  for (const char* name : {"a/1.png", "b/2.png"}) WriteAsset(name, ReadTextFile("user:red.png")->View());
  WriteAsset("list.lua", "list = {AsAtlas{'a/', AsAtlas{name = 'sheet', 'b/'}}}");
  Lua("Load('list.lua', 'list')  DelayedUnload('list.lua', 'list')  Flush()");

  const auto atlas = ClassCast<TTextureAtlas>(TAssetManager::Instance()->FindAsset("sheet"));
  ASSERT_TRUE(atlas);
  ASSERT_TRUE(atlas->EnsureLoaded());
  for (const char* name : {"a/1.png", "b/2.png"}) {
    EXPECT_STREQ(TTexture::GetTexture(name)->GetClassName(), "TProxyTexture");
  }
}

}  // namespace
}  // namespace FH50
