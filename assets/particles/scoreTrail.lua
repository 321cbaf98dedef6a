-- Coins that tumble along behind earnings on their way to the score. scoreTrail2.lua glitters beneath them.

local kPerSecond = 24
local kLifeMs = 450

SetTexture("coin.png")
pVelocity = Allocate(2)
pAge = Allocate(1)
SetNumParticles(16)

pPosition:Init(dLocus)
pVelocity:Init(f2dRadius(fRange(10, 50)))
pUp:Init(f2dRadius(1))

SetUpGravity(220)
pAge:Anim(pAge + fAge())
pPosition:Anim(pPosition + fTimeScale(pVelocity))
pScale:Anim(fFade(pAge, 0.65, kLifeMs, 0.2))
pColor:Anim(fAlpha(pColor, fFade(pAge, 1, kLifeMs - 150, 1, 150, 0)))
Anim(fExpire(fGreater(pAge, kLifeMs)))

function Update(seconds)
  CreateParticles(kPerSecond * seconds)
end
