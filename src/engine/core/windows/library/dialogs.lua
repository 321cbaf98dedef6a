-- Waiting for messages, modal dialogs, movies and splash screens. Whatever waits must run in the script's coroutine.

-- The engine appends to these while no coroutine waits. Both give their newest entry first.
gMessageQueue = {}
gCommandQueue = {}

-- Modal windows that closed while another one was waited for.
gClosedWindows = {}

function Yield(...)
  return coroutine.yield(...)
end

-- Messages

-- Runs commands until a message arrives. Returns nil after the timeout; without one, after the next timed update.
function WaitForMessage(timeout, ignoreQueue)
  while true do
    if not ignoreQueue and #gMessageQueue > 0 then return table.remove(gMessageQueue) end

    local message, command = HandleGetMessage(timeout)
    if command then
      gYieldResult = command()
    elseif #gCommandQueue > 0 then
      gYieldResult = table.remove(gCommandQueue)()
      if message then table.insert(gMessageQueue, message) end
    else
      return message
    end
  end
end

function FlushMessages()
  repeat until not HandleGetMessage(1)
  gCommandQueue = {}
  gMessageQueue = {}
end

-- Messages that arrive meanwhile stay in the queue.
function Pause(milliseconds, breakOnKey)
  local deadline = GetTimer() + milliseconds
  while GetTimer() < deadline do
    local message = WaitForMessage(deadline - GetTimer(), true)
    if message then
      if breakOnKey and message.type == kPressAnyKey then return end
      table.insert(gMessageQueue, message)
    end
  end
end

-- Modal dialogs

function WaitForCloseMessage(id)
  while true do
    local message = WaitForMessage()
    if message then
      gLastMessage = message
      if message.type == kModalClosed then
        if message.name == id then return end
        gClosedWindows[message.name] = true
      end
    end
    if gClosedWindows[id] then
      gClosedWindows[id] = nil
      return
    end
  end
end

local function WaitForResult(id)
  WaitForCloseMessage(id)
  local result = gReturnValue
  gReturnValue = nil
  return result
end

function ReadFile(file)
  return dofile(file)
end

function DoModal(file)
  local id = PushModal(file)
  ReadFile(file)
  DoFitToChildren()
  return WaitForResult(id)
end

-- t[1] names the dialog file, which finds its parameters in gDialogTable.
function DisplayDialog(t)
  local file = t[1]
  if not file or file == "" then
    DebugOut("DisplayDialog called with empty script; aborting")
    return
  end
  local id = PushModal(file)
  gDialogTable = t
  ReadFile(file)
  return WaitForResult(id)
end

function DoMainWindow(file)
  PushModal(file)
  local depth = GetWindowDepth()
  ReadFile(file)
  DoFitToChildren()
  repeat
    gLastMessage = WaitForMessage()
  until GetWindowDepth() < depth
end

function SwapToModal(file)
  ClearModalChildren()
  ReadFile(file)
  DoFitToChildren()
end

function ModalReturn(value)
  gReturnValue = value
end

function CloseWindow(value)
  PostMessage(CreateCloseMessage())
  if value ~= nil then ModalReturn(value) end
end

function PopModal(id)
  DoPopModal(id)
end

-- Movies

-- Has the engine run the command on the main state, outside the coroutine, and returns its result.
local function Defer(command)
  gDeferredCommand = command
  return Yield()
end

function StartMovie(file, translate, allowInput)
  DebugOut("StartMovie: Movie:" .. tostring(file) .. " Translate:" .. tostring(translate) ..
           "  AllowInput:" .. tostring(allowInput))
  local started = Defer(function() return _StartMovie(file, translate, allowInput) end)
  DebugOut("StartMovie xResult = " .. tostring(started))
  return started
end

function IsMoviePlaying()
  return Defer(function() return _IsMoviePlaying() end)
end

function SetMovieVariable(name, value)
  return Defer(function() return _SetMovieVariable(name, value) end)
end

function GetMovieVariable(name, default)
  return Defer(function() return _GetMovieVariable(name, default) end)
end

-- Splash screens

local kSplashSettleTime = 50

local function ShowSplashImage(image)
  local overlay = GetTag({}, "splashoverlay") or Group({})
  MakeDialog { Bitmap { name = "splashimage", image = image, autoscale = true, overlay } }
  for _ = 1, 2 do
    UpdateWindow()
    Pause(kSplashSettleTime)
  end
end

local function EndsSplash(message, id, disableAbort)
  if message.type == kCloseWindow then
    DebugOut("message == kCloseWindow")
    return true
  end
  if message.type == kModalClosed then
    if message.name == id then
      DebugOut("message == kModalClosed")
      return true
    end
    gClosedWindows[message.name] = true
  end
  return not disableAbort and message.type == kPressAnyKey
end

local function WaitForSplashEnd(id, deadline, disableAbort)
  repeat
    local message = WaitForMessage(1)
    if not inMovie and deadline < GetTimer() then
      DebugOut("timeout!")
      return
    end
    if message and EndsSplash(message, id, disableAbort) then return end
  until inMovie and not IsMoviePlaying()
end

-- Shows the movie to its end or, when it cannot be played, the image for `duration` milliseconds.
function DisplaySplash(movie, image, duration)
  local id = PushModal("DisplaySplash")
  inMovie = StartMovie(movie, GetTag({}, "translate") or false, GetTag({}, "allowInput") or false)
  local deadline = GetTimer() + duration
  local disableAbort = GetTag({}, "disableAbort")

  if not inMovie and image then ShowSplashImage(image) end
  if inMovie or ImageLoaded("splashimage") then WaitForSplashEnd(id, deadline, disableAbort) end
  if inMovie then StopMovie() end
  PopModal(id)
end
