-- The spray that drifts up from the foot of the waterfall.
local kLifeMs = 2200

SetTexture("spray.png")
SetNumParticles(48)

pVelocity = Allocate(2)
pAge = Allocate(1)

pPosition:Init(dLocus + fRange(Vec2(-50, -6), Vec2(50, 8)))
pVelocity:Init(fRange(Vec2(-20, -26), Vec2(20, -6)))
pAge:Init(0)
pColor:Init(Color(1, 1, 1, 0))

pPosition:Anim(pPosition + fTimeScale(pVelocity))
pAge:Anim(pAge + fAge())
pScale:Anim(fFade(pAge, 0.6, kLifeMs, 1.8))
pColor:Anim(fFade(pAge, Color(1, 1, 1, 0), kLifeMs * 0.2, Color(1, 1, 1, 0.6), kLifeMs * 0.8, Color(1, 1, 1, 0)))
Anim(fExpire(fGreater(pAge, kLifeMs)))

function Update(seconds)
  CreateParticles(seconds * 18)
end
