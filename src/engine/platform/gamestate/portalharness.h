#pragma once

#include <cstdint>

#include "engine/core/base/string.h"

// The conversation with a game portal's host program: command texts go to it, numbered commands come back. The harness
// also times the play that it reports, and silences the game while the host does not want it heard.
//
// Outside the MSN and Zylom modes nothing is sent or obeyed. Main thread only, except for `GetHostWaitTotal`.
namespace FH50 {

/// The message number of everything that passes between the game and its host. A text travels eight bytes a message,
/// with its terminator and then zeros; a host command is the message's first word.
inline constexpr uint32_t kPortalMessage = 0x400;

/// Each adds a portal handler to the game state. AOL has no mode of its own.
void InstallMsnHarness();
void InstallZylomHarness();
void InstallAolHarness();
/// Back to no mode, as at the start of the program.
void ResetHarness();

bool IsMsnHarness();
bool IsZylomHarness();
bool IsHarnessMuted();
bool IsWaitingForHost();
/// The milliseconds spent waiting for the host up to `now`, a reading of the host clock. Takes no lock.
uint32_t GetHostWaitTotal(uint32_t now);

void HandleHarnessCommand(int command);
/// Each answers true once for each request of the host.
bool TakeJumpToMenuRequest();
bool TakeRestartRequest();

void SetHarnessStateMute(bool muted);
void SetHarnessGamePaused(bool paused);
void SetHarnessLevel(int level, int sublevel);
/// The playing time after which the game may offer a restart; negative for never.
void SetRestartInterval(int seconds);
bool IsRestartIntervalElapsed();

void SubmitScore(int score);
/// Only while the host has the game running, and at most every five seconds.
void BroadcastScore(int score);
/// Zylom only, once a score was submitted and the restart interval is over.
void SendRestart();

// Outside Zylom mode the game waits for the host after each of these, and the engine clock stands still meanwhile.

/// MSN only, and only before `SendSessionReady`.
void BroadcastLoad(int percent);
/// Only the first call sends.
void SendSessionReady();
void SendGameReady(const TString& mode);
void SendGameBreak();
void SendGameEnd();

}  // namespace FH50
