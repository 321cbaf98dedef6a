-- What every script can rely on.

local kIndentStep = 2
local kMaxIndent = 10

local function DescribeEntries(t, indent)
  local margin = string.rep(" ", indent)
  local text = ""
  for key, value in pairs(t) do
    text = text .. margin .. tostring(key) .. " -> "
    if type(value) ~= "table" then
      text = text .. tostring(value) .. "\n"
    elseif indent + kIndentStep > kMaxIndent then
      text = text .. "...\n"
    else
      text = text .. "\n" .. margin .. "{\n" .. DescribeEntries(value, indent + kIndentStep) .. margin .. "}\n"
    end
  end
  return text
end

function DumpTable(t)
  DebugOut("Dump Table: \n" .. DescribeEntries(t, kIndentStep))
end
Dumptable = DumpTable

-- Returns a function that calls f with the given arguments.
function GetClosure(f, ...)
  local arguments = { ... }
  return function()
    return f(toparams(arguments))
  end
end
