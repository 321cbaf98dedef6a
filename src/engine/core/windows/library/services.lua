-- Strings, game state, asset lists and the commands of animation key frames.

local function TextOf(argument)
  return argument and tostring(argument) or ""
end

function GetString(key, a1, a2, a3, a4, a5)
  return _GetString(key, TextOf(a1), TextOf(a2), TextOf(a3), TextOf(a4), TextOf(a5))
end

function SetBitmap(name, image, scale)
  _SetBitmap(name, image, scale or 1)
end

function SetState(name, value)
  if type(value) == "boolean" then value = value and 1 or 0 end
  _SetState(tostring(name), tostring(value))
end

function RegisterHotkey(key, command)
  if key and command then _RegisterHotkey(key, command) end
end

-- Asset lists

function Load(listFile, tableName)
  _Load(listFile, tableName or "")
end

function Unload(listFile, tableName)
  _Unload(listFile, tableName or "")
end

local delayedUnloads = {}

function DelayedUnload(listFile, tableName)
  table.insert(delayedUnloads, { listFile, tableName })
end

function Flush()
  for _, entry in ipairs(delayedUnloads) do
    Unload(entry[1], entry[2])
  end
  delayedUnloads = {}
end

-- Key frames. The animation sets thisAnim before the text of a key frame runs, and reads its commands back afterwards.

kTimePause = -1
kTimeDefault = -2
gAnimData = {}

function GotoFrame(frame)
  thisAnim.jumpto = frame
end

function GotoTimeline(timeline, frame)
  thisAnim.switchtotimeline = timeline
  if frame then thisAnim.jumpto = frame end
end

function Gosub(timeline, frame)
  table.insert(thisAnim.stack, thisAnim.current)
  GotoTimeline(timeline, frame)
end

function Returnsub()
  local caller = table.remove(thisAnim.stack)
  if not caller then
    _ALERT("Error! Animation stack empty, but Returnsub() was called!")
    return
  end
  GotoTimeline(caller.a, caller.kf + 1)
end

-- This platform has no social network. Scripts that are shared with platforms that have one get fixed answers.

local function DefineWithAnswer(names, ...)
  local answer = { ... }
  for _, name in ipairs(names) do
    _G[name] = function() return unpack(answer) end
  end
end

DefineWithAnswer({
  "FB_SetState", "FBPauseAudio", "Facebook_PostNewsStream", "Facebook_PostPhoto", "Facebook_FriendList",
  "Facebook_TriggerMedalPopup", "Facebook_StartLogin", "Facebook_UpdateLogin", "Facebook_StopLogin",
  "Facebook_StartLogout", "Facebook_UpdateLogout", "Facebook_StopLogout", "Facebook_IsLoggedIn",
  "Facebook_SaveCurrentUser", "Facebook_LogoutCurrentUser", "Facebook_RemoveRequest", "SetGlobalIntPreference",
  "CommitQueuedSaves",
})
DefineWithAnswer({ "FB_GetScreenWidth", "FB_GetScreenHeight", "GetModalWindowTime", "GetGlobalIntPreference" }, 0)
DefineWithAnswer({ "FB_GetTopModalWindow" }, "")
DefineWithAnswer({ "IsModalWindowOpen", "Facebook_IsVersionTwo" }, false)
