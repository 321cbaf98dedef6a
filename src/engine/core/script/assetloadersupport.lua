-- The language of asset lists. A list is an array of masks ("images/*" adds a tree, "-images/big/" takes one out again),
-- nested lists, AsAtlas sections and functions.

function DoAddFiles(mask, exclude, recurse)
  file = ""
  repeat
    file = GetNextFile(mask, file, recurse)
    if file ~= "" then _AddFiles(file, exclude, false) end
  until file == ""
end

function CleanFiles(mask)
  return (string.gsub(mask, "%*$", ""))
end

function Add(mask)
  DoAddFiles(CleanFiles(mask), false, false)
end

function AddTree(mask)
  DoAddFiles(CleanFiles(mask), false, true)
end

function Exclude(mask)
  DoAddFiles(CleanFiles(mask), true, false)
end

function ExcludeTree(mask)
  DoAddFiles(CleanFiles(mask), true, true)
end

function HandleMask(mask)
  exclude = string.sub(mask, 1, 1) == "-"
  if exclude then mask = string.sub(mask, 2) end
  DoAddFiles(CleanFiles(mask), exclude, true)
end

function Load(list)
  for _, element in ipairs(list) do
    if type(element) == "table" then
      Load(element)
    elseif type(element) == "function" then
      element()
    else
      HandleMask(element)
    end
  end
end

-- The images of the list t are packed into one atlas, named t.name.
function AsAtlas(t)
  return function()
    _StartAtlas(t.name or "")
    Load(t)
    _EndAtlas()
  end
end
