-- The library of every particle script.
--
-- A script describes what happens to a particle with expressions over its members:
--
--   pPosition:Anim(pPosition + fTimeScale(pVelocity))
--
-- Nothing is computed here. Operators and value functions only build a description of the expression, which Init and
-- Anim hand to the compiler; the engine then runs the compiled program over every particle.

kBlendNormal = 0
kBlendOpaque = 1
kBlendAdditiveAlpha = 2
kBlendSubtractive = 3
kBlendMultiplicative = 4
kBlendMode = "blendmode"

-- Values. Scripts may read the globals t, base, size and sizes that these functions leave behind.

ValueMT = {}

function CreateValue(name, args)
  t = setmetatable({cmd = name, params = args}, ValueMT)
  return t
end

for _, metatable in ipairs({ValueMT, ParticleMemberMT}) do
  for _, operator in ipairs({"lt", "le", "add", "sub", "div", "mul"}) do
    metatable["__" .. operator] = function(...) return CreateValue(operator, {...}) end
  end
  metatable.__unm = function(operand) return CreateValue("unm", {operand}) end
end

function ValueMT.__index(value, key)
  if type(key) == "number" then return CreateValue("vindex", {value, key}) end
  return ValueMT[key]
end

function ParticleMemberMT.__index(member, key)
  if type(key) ~= "number" then return ParticleMemberMT[key] end
  base, size = GetParticleMemberParts(member)
  return CreateValue("index", {base, key})
end

function Value(x) return setmetatable({x}, ValueMT) end
function Vec2(x, y) return setmetatable({x, y}, ValueMT) end
function Vec3(x, y, z) return setmetatable({x, y, z}, ValueMT) end
function Color(r, g, b, a) return setmetatable({r, g, b, a}, ValueMT) end

-- Lua turns the result of < and <= into a boolean, so scripts compare values with these and with fLess and fLessEqual.
function fGreater(a, b) return fLess(b, a) end
function fGreaterEqual(a, b) return fLessEqual(b, a) end

-- Compiling

-- Compiles each value of the list and returns their widths. The compiler calls this again for nested values.
function CompileParameters(list)
  local widths = {}
  for i = 1, #list do widths[i] = CompileParam(rawget(list, i)) end
  sizes = widths
  return widths
end

local function CompileAssignment(member, value)
  base, size = GetParticleMemberParts(member)
  CompileParameters({CreateValue("assign", {value, base, size})})
end

-- Sets the member once, when a particle is created.
function ParticleMemberMT.Init(member, value)
  CompileAssignment(member, value)
  AccumulateInitStream()
end

-- Sets the member on every update.
function ParticleMemberMT.Anim(member, value)
  CompileAssignment(member, value)
  AccumulateAnimStream()
end

-- Evaluates a statement, such as fExpire(...), on every update.
function Anim(statement)
  CompileParameters({statement})
  AccumulateAnimStream()
end

Init = Anim

-- Helpers

function Spawn(count)
  CreateParticles(count)
  Create()
end

function SetBlendMode(mode) SetRendererOption1(kBlendMode, mode) end
function SetTexture(name) _SetTexture(name) end

-- Returns a function that tells how many particles are due after `ms` more milliseconds at `rate` a second.
function NewParticleGenerator()
  local owed = 0
  function ParticlesPerSecond(rate, ms)
    owed = owed + ms
    local count = math.floor(owed / 1000 * rate)
    if count ~= 0 then owed = owed - math.floor(count * 1000 / rate) end
    return count
  end
  return ParticlesPerSecond
end

-- Returns a function that is given the elapsed time and tells whether the time was already up.
function NewTimeout(seconds)
  return function(elapsed)
    if seconds < 0 then return true end
    seconds = seconds - elapsed
    return false
  end
end

function RequireVelocity()
  if not pVelocity then pVelocity = Allocate(2) end
end

function SetUpGravity(acceleration)
  RequireVelocity()
  pVelocity:Anim(pVelocity + fTimeScale(Vec2(0, acceleration)))
end

function Update() end

-- These label a value as tunable. The game takes it as it stands.
function GUI_Slider(value) return value end
function GUI_Texture(value) return value end
function GUI_Select(value) return value end
function GUI_PickTexture(value) return value end
function GUI_Graph(value) return value end
function GUI_ColorPick(r, g, b, a) return r, g, b, a end
