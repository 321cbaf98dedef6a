-- The wake of a found object on its way to the list: glints that drift apart and sink.

local kPerSecond = 130
local kLifeMs = 600

SetTexture("glint.png")
pVelocity = Allocate(2)
pAge = Allocate(1)
pSize = Allocate(1)
SetNumParticles(100)

pPosition:Init(dLocus + f2dRadius(fRange(0, 14)))
pVelocity:Init(f2dRadius(fRange(5, 45)))
pSize:Init(fRange(0.3, 0.85))
pColor:Init(fPick(Color(1, 1, 0.92, 1), Color(1, 0.85, 0.3, 1), Color(0.96, 0.64, 0.15, 1)))

SetUpGravity(90)
pAge:Anim(pAge + fAge())
pPosition:Anim(pPosition + fTimeScale(pVelocity))
-- A second, smaller flare makes each glint twinkle.
pScale:Anim(pSize * fFade(pAge, 0.6, 80, 1, 170, 0.45, 120, 0.75, 230, 0))
Anim(fExpire(fGreater(pAge, kLifeMs)))

function Update(seconds)
  CreateParticles(kPerSecond * seconds)
end
