-- The language of dialog files: constants, window trees and styles.
--
-- A dialog file is one call of MakeDialog. The array part of a description holds builders: functions that run in order
-- and that add a child window, change the style, begin a radio group and so on.

kHAlignLeft, kHAlignCenter, kHAlignRight = 0, 1, 2
kVAlignTop, kVAlignCenter, kVAlignBottom = 0, 4, 8
kNoWrap = 16

kPush, kToggle, kRadio = 0, 1, 2
kAllLayers = -1

-- Positions and sizes relative to the parent: kCenter + d and kMax + d.
kCenter = 80000
kMax = 160000
kDefault = 128

kPushButtonAlignment = kHAlignCenter + kVAlignCenter
kRadioButtonAlignment = kHAlignLeft + kVAlignCenter
kToggleButtonAlignment = kHAlignCenter + kVAlignCenter

-- Message types; the same numbers as MessageType in message.h.
kGeneric = 0
kCloseWindow = 1
kDefaultAction = 2
kButtonPress = 3
kPressAnyKey = 4
kQuitNow = 5
kModalClosed = 6
kTextEditChanged = 7
kCommandOnly = 8
kSliderValChanged = 9
kSliderMouseUp = 10
kSliderPageUp = 11
kSliderPageDown = 12
kLowMemoryWarning = 13
kUserMessageBase = 1000

-- Names of game states, for SetState.
kCmdLine = "cmdline"
kLevel = "level"
kSubLevel = "sublevel"
kPause = "pause"
kMute = "mute"
kBreakNow = "breaknow"
kScore = "score"
kGameMode = "gamemode"
kGameOver = "gameover"
kRestartButton = "restartbutton"
kSystemMode = "systemmode"
kMaxLevel = "maxlevel"

-- Names of settings, for GetConfig and IsEnabled.
kCheatMode = "cheatmode"
kComputerId = "computerid"
kGameName = "gamename"
kGameVersion = "version"
kEncryptionKey = "encryptionkey"
kHiscoreLocalOnly = "hiscorelocal"
kHiscoreAnonymous = "hiscoreanon"

gCurrentDefaultStyle = {}
gBeginGroup = 0

-- For dialog files to use as they like.
idtable = {}
gParent = {}
gCurID = 100

function Push(value)
  table.insert(gParent, 1, value)
end

function Pop()
  table.remove(gParent, 1)
end

function Color(r, g, b, a)
  return { r / 255, g / 255, b / 255, a and a / 255 or 1 }
end

function FColor(r, g, b, a)
  return { r, g, b, a or 1 }
end

-- Window trees

function MakeDialog(t)
  local outerStyle = gCurrentDefaultStyle
  if t.name and t.name ~= "" then SetWindowName(t.name) end
  for _, builder in ipairs(t) do
    builder()
  end
  typename = t.typename
  SetDefaultStyle(outerStyle)
  if typename then PostCreate(t, typename) end
end

function DoWindow(t)
  t.beginGroup = gBeginGroup
  gBeginGroup = 0
  GenericCreate(t)
  MakeDialog(t)
  PopWindow()
end

-- Hooks that dialog files may redefine.
function Creating() end
function CustomCreator() end

function Group(t)
  return function() MakeDialog(t) end
end

function SetBeginGroup()
  gBeginGroup = 1
end

function BeginGroup()
  return function() SetBeginGroup() end
end

function SelectLayer(layer)
  return function() DoSelectLayer(layer) end
end

function FitToChildren()
  return function() DoFitToChildren() end
end

function SetDefault()
  return function() end
end

function SetFocus(name)
  RealSetFocus(name)
end

local function Distribute(count, extent)
  local positions = {}
  for i = 1, count do
    positions[i] = i / (count + 1) * extent
  end
  return positions
end

-- Evenly spaced positions inside the newest window. Dialog files may read "divisor" and "d" afterwards.
function DistributeX(count)
  divisor = count + 1
  d = Distribute(count, gDialogWidth)
  return d
end

function DistributeY(count)
  return Distribute(count, gDialogHeight)
end

-- Styles

-- A value from t, else from the current style and its chain of parents.
function GetTag(t, key, viaParent)
  if t[key] ~= nil then return t[key] end
  if not viaParent then return GetTag(gCurrentDefaultStyle, key, true) end
  if t.parent then return GetTag(t.parent, key, true) end
  return nil
end

function SetDefaultStyle(style)
  gCurrentDefaultStyle = style
end

function SetStyle(style)
  return function() SetDefaultStyle(style) end
end

local function DerivesFrom(style, ancestor)
  while type(style) == "table" and style ~= ancestor do
    style = style.parent
  end
  return style == ancestor
end

function AppendStyle(style)
  return function()
    -- A style that is already in the chain would become its own ancestor, and a lookup would never end.
    if not DerivesFrom(gCurrentDefaultStyle, style) then style.parent = gCurrentDefaultStyle end
    SetDefaultStyle(style)
  end
end

function ModifyStyle(changes)
  return function()
    for key, value in pairs(changes) do
      gCurrentDefaultStyle[key] = value
    end
  end
end

function PopStyle()
  return function()
    if gCurrentDefaultStyle.parent then SetDefaultStyle(gCurrentDefaultStyle.parent) end
  end
end
