-- Gold dust beneath the coins of scoreTrail.lua.

local kPerSecond = 110
local kLifeMs = 550

SetTexture("glint.png")
pVelocity = Allocate(2)
pAge = Allocate(1)
SetNumParticles(70)

pPosition:Init(dLocus + f2dRadius(fRange(0, 12)))
pVelocity:Init(f2dRadius(fRange(5, 40)))
pColor:Init(fRange(Color(1, 0.7, 0.15, 1), Color(1, 0.85, 0.4, 1)))

pAge:Anim(pAge + fAge())
pPosition:Anim(pPosition + fTimeScale(pVelocity))
pScale:Anim(fFade(pAge, 0.6, kLifeMs, 0))
Anim(fExpire(fGreater(pAge, kLifeMs)))

function Update(seconds)
  CreateParticles(kPerSecond * seconds)
end
