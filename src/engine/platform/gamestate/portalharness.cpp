#include "engine/platform/gamestate/portalharness.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <utility>

#include "engine/core/base/format.h"
#include "engine/core/base/time/clock.h"
#include "engine/core/sound/soundmanager.h"
#include "engine/platform/app/platformdata.h"
#include "engine/platform/device/devicestate.h"
#include "engine/platform/gamestate/gamestate.h"
#include "engine/platform/gamestate/msnzylomhandler.h"
#include "host/net/portallink.h"
#include "host/system/clock.h"
#include "host/window/window.h"

namespace FH50 {
namespace {

using TStringFormat::Format;

constexpr uint32_t kBroadcastIntervalMilliseconds = 5000;

enum class HostCommand { kJumpToMenu = 1, kPause = 2, kResume = 3, kWait = 4, kStart = 7, kRestart = 8 };
constexpr int kEndOfWaitCommands[] = {5, 6, 9, 10};

enum class Wait { kNo, kForHost };

struct THarness {
  bool msnMode = false;
  bool zylomMode = false;
  bool sessionReadySent = false;
  bool scoreSubmitted = false;
  bool jumpToMenuRequest = false;
  bool restartRequest = false;
  bool firstStartPending = true;  ///< The next start is not a restart.

  bool gameActive = false;  ///< The host takes the game to be under way.
  bool gamePaused = false;
  bool hostPaused = false;
  bool stateMuted = false;
  std::optional<float> savedVolume;  ///< While the harness has silenced the game.

  int breakCount = 0;
  int level = 0;
  int sublevel = 0;
  int restartAfterSeconds = -1;
  std::optional<uint32_t> lastBroadcastTick;
  std::shared_ptr<TClock> playingTime;
};

/// One word, so that the engine clock can read it on any thread without a lock.
struct alignas(8) TWaitAccount {
  uint32_t waiting = false;
  /// The length of all waits so far; during a wait, its start less that.
  uint32_t milliseconds = 0;
};

THarness harness;
std::atomic<TWaitAccount> waitAccount;

bool HasMode() { return harness.msnMode || harness.zylomMode; }

uint32_t GetTicks() { return host::Use<host::Clock>().Milliseconds(); }

TClock& EnsureHarnessClock() {
  if (!harness.playingTime) harness.playingTime = CreateClock();
  return *harness.playingTime;
}

int GetPlayingSeconds() { return static_cast<int>(EnsureHarnessClock().GetTime() / 1000); }

void UpdateHarnessMute() {
  const bool silent = harness.hostPaused || harness.gamePaused || harness.stateMuted || IsWaitingForHost() ||
                      (!harness.zylomMode && !harness.gameActive);
  TSoundManager* sound = TSoundManager::Instance();
  if (!sound || silent == IsHarnessMuted()) return;
  if (silent) {
    harness.savedVolume = sound->GetGroupVolume(TSoundManager::kAllGroups);
    sound->SetMasterVolume(0);
  } else {
    sound->SetMasterVolume(*std::exchange(harness.savedVolume, {}));
  }
}

/// Returns whether that is a change.
bool SetWaiting(bool waiting) {
  if (waiting == IsWaitingForHost()) return false;
  waitAccount = {waiting, GetTicks() - waitAccount.load().milliseconds};
  return true;
}

void BeginWaitForHost() {
  if (!SetWaiting(true) || harness.gamePaused) return;
  EnsureHarnessClock().Pause();
  // The player is about to use the host's own controls, for which the system's arrow is the right pointer.
  TPlatform::Instance()->ShowCursor(false);
  if (host::Window* window = GetHWND()) {
    window->SetCursor({}, {});
    window->ShowCursor(true);
  }
}

void EndWaitForHost() {
  if (!SetWaiting(false) || harness.gamePaused) return;
  EnsureHarnessClock().Start();
  TPlatform& platform = *TPlatform::Instance();
  const TPlatformData& data = *platform.GetData();
  platform.SetCursor(data.cursorTexture, data.cursorHotSpot.x, data.cursorHotSpot.y);
  platform.ShowCursor(true);
}

void SendText(host::PortalLink& link, std::string_view text) {
  const auto wordAt = [text](size_t start) {
    uint32_t word = 0;
    for (size_t i = 0; i < 4 && start + i < text.size(); ++i) {
      word |= uint32_t{static_cast<uint8_t>(text[start + i])} << (8 * i);
    }
    return word;
  };
  for (size_t start = 0; start <= text.size(); start += 8)
    link.Send({kPortalMessage, wordAt(start), wordAt(start + 4)});
}

void PostHarnessCommand(const TString& text, Wait wait) {
  if (IsPqMode()) {
    harness.gameActive = true;
    return;
  }
  if (const auto& link = TPlatform::Instance()->GetData()->hostWindow) SendText(*link, text.View());
  if (wait == Wait::kForHost && !harness.zylomMode) BeginWaitForHost();
  UpdateHarnessMute();
}

void StartGame() {
  harness.gameActive = true;
  harness.gamePaused = false;
  harness.lastBroadcastTick.reset();
  harness.breakCount = 0;
  EndWaitForHost();
  EnsureHarnessClock().Stop();
  EnsureHarnessClock().Start();
  if (!std::exchange(harness.firstStartPending, false)) harness.restartRequest = true;
}

}  // namespace

void InstallMsnHarness() {
  harness.msnMode = true;
  TGameState::AddModule(std::make_unique<TMsnZylomHandler>());
}

void InstallZylomHarness() {
  harness.zylomMode = true;
  TGameState::AddModule(std::make_unique<TMsnZylomHandler>());
}

void InstallAolHarness() { TGameState::AddModule(std::make_unique<TMsnZylomHandler>()); }

void ResetHarness() {
  harness = {};
  waitAccount = TWaitAccount();
}

bool IsMsnHarness() { return harness.msnMode; }

bool IsZylomHarness() { return harness.zylomMode; }

bool IsHarnessMuted() { return harness.savedVolume.has_value(); }

bool IsWaitingForHost() { return waitAccount.load().waiting; }

uint32_t GetHostWaitTotal(uint32_t now) {
  const TWaitAccount account = waitAccount;
  return account.waiting ? now - account.milliseconds : account.milliseconds;
}

void HandleHarnessCommand(int command) {
  if (!HasMode()) return;
  switch (static_cast<HostCommand>(command)) {
    case HostCommand::kJumpToMenu: harness.jumpToMenuRequest = true; break;
    case HostCommand::kPause: harness.hostPaused = true; break;
    case HostCommand::kResume: harness.hostPaused = false; break;
    case HostCommand::kStart: StartGame(); break;
    case HostCommand::kRestart: harness.restartRequest = true; break;
    case HostCommand::kWait:
      if (IsPqMode() && GetHWND()) GetHWND()->CapturePointer(false);
      BeginWaitForHost();
      break;
    default:
      if (std::count(std::begin(kEndOfWaitCommands), std::end(kEndOfWaitCommands), command)) EndWaitForHost();
  }
  UpdateHarnessMute();
}

bool TakeJumpToMenuRequest() {
  if (!std::exchange(harness.jumpToMenuRequest, false)) return false;
  harness.firstStartPending = true;
  harness.gameActive = false;
  UpdateHarnessMute();
  return true;
}

bool TakeRestartRequest() {
  if (!std::exchange(harness.restartRequest, false)) return false;
  harness.gameActive = true;
  UpdateHarnessMute();
  return true;
}

void SetHarnessStateMute(bool muted) {
  if (!HasMode()) return;
  harness.stateMuted = muted;
  UpdateHarnessMute();
}

void SetHarnessGamePaused(bool paused) {
  if (!HasMode() || std::exchange(harness.gamePaused, paused) == paused) return;
  if (!IsWaitingForHost()) {
    if (paused) {
      EnsureHarnessClock().Pause();
    } else {
      EnsureHarnessClock().Start();
    }
    if (harness.zylomMode) {
      PostHarnessCommand(Format(R"x(GamePause("<data>%s</data>"))x", paused ? "true" : "false"), Wait::kNo);
    }
  }
  UpdateHarnessMute();
}

void SetHarnessLevel(int level, int sublevel) {
  harness.level = level;
  harness.sublevel = sublevel;
}

void SetRestartInterval(int seconds) { harness.restartAfterSeconds = seconds; }

bool IsRestartIntervalElapsed() {
  return harness.restartAfterSeconds >= 0 && GetPlayingSeconds() > harness.restartAfterSeconds;
}

void SubmitScore(int score) {
  if (!HasMode()) return;
  TString details = Format("<score>%d</score><time>%d</time>", score, GetPlayingSeconds());
  if (harness.zylomMode) {
    details += Format("<level>%d</level><sublevel>%d</sublevel>", harness.level, harness.sublevel);
    harness.scoreSubmitted = true;
  }
  PostHarnessCommand(Format(R"x(ScoreSubmit("<game>%s</game>"))x", details), Wait::kNo);
}

void BroadcastScore(int score) {
  const uint32_t now = GetTicks();
  const bool tooSoon = harness.lastBroadcastTick && now - *harness.lastBroadcastTick < kBroadcastIntervalMilliseconds;
  if (!HasMode() || !harness.gameActive || tooSoon) return;
  harness.lastBroadcastTick = now;
  PostHarnessCommand(
      Format(R"x(ScoreBroadcast("<game><score>%d</score><time>%d</time></game>"))x", score, GetPlayingSeconds()),
      Wait::kNo);
}

void SendRestart() {
  if (harness.scoreSubmitted && IsRestartIntervalElapsed()) PostHarnessCommand("Restart", Wait::kNo);
}

void BroadcastLoad(int percent) {
  if (!harness.msnMode || harness.sessionReadySent) return;
  PostHarnessCommand(
      Format(R"x(LoadBroadcast("<data><percentcomplete>%d</percentcomplete></data>"))x", std::clamp(percent, 0, 100)),
      Wait::kForHost);
}

void SendSessionReady() {
  if (!HasMode() || std::exchange(harness.sessionReadySent, true)) return;
  PostHarnessCommand(R"x(SessionReady("<data></data>"))x", Wait::kForHost);
}

void SendGameReady(const TString& mode) {
  if (HasMode()) PostHarnessCommand(Format(R"x(GameReady("<data><mode>%s</mode></data>"))x", mode), Wait::kForHost);
}

void SendGameBreak() {
  if (!HasMode()) return;
  PostHarnessCommand(Format(R"x(GameBreak("<data><breakpoint>%d</breakpoint></data>"))x", ++harness.breakCount),
                     Wait::kForHost);
}

void SendGameEnd() {
  if (!HasMode()) return;
  harness.gameActive = false;
  PostHarnessCommand(R"x(GameEnd("<gamedata></gamedata>"))x", Wait::kForHost);
}

}  // namespace FH50
