-- dofile and require over the engine's loadfile. They are written in Lua because the top level of a file may wait for
-- a dialog or a pause, and a coroutine cannot yield through a C function.

local FileExists = ...
local loadfile, package = loadfile, package

function dofile(fileName)
  return assert(loadfile(fileName))()
end

local kLuaFileSearcher = 2
package.loaders[kLuaFileSearcher] = function(name)
  local stem = name:gsub("%.", "/")
  local tried = ""
  for template in package.path:gmatch("[^;]+") do
    local fileName = template:gsub("%?", function() return stem end)
    if FileExists(fileName) then
      local chunk, message = loadfile(fileName)
      return chunk or error(("error loading module '%s' from file '%s':\n\t%s"):format(name, fileName, message), 0)
    end
    tried = tried .. "\n\tno file '" .. fileName .. "'"
  end
  return tried
end

local function FindLoader(name)
  local tried = ""
  for _, searcher in ipairs(package.loaders) do
    local found = searcher(name)
    if type(found) == "function" then return found end
    if type(found) == "string" then tried = tried .. found end
  end
  error(("module '%s' not found:%s"):format(name, tried), 3)
end

local loaded = package.loaded
local loading = {}

function require(name)
  if loaded[name] then return loaded[name] end
  if loading[name] then error(("loop or previous error loading module '%s'"):format(name), 2) end

  local loader = FindLoader(name)
  loading[name] = true
  local result = loader(name)
  loading[name] = nil

  if result ~= nil then
    loaded[name] = result
  elseif loaded[name] == nil then
    loaded[name] = true
  end
  return loaded[name]
end
