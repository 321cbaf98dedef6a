-- The comet that flies from the hint button and circles an object: a big star with a tail of dwindling ones.

local kPerSecond = 70
local kLifeMs = 900

SetTexture("star.png")
pVelocity = Allocate(2)
pAge = Allocate(1)
pSize = Allocate(1)
pAngle = Allocate(1)
pSpin = Allocate(1)
SetNumParticles(100)

pPosition:Init(dLocus + f2dRadius(fRange(0, 5)))
pVelocity:Init(f2dRadius(fRange(4, 24)))
pSize:Init(fRange(0.3, 0.7))
pAngle:Init(fRange(0, 2 * math.pi))
pSpin:Init(fRange(-4, 4))

pAge:Anim(pAge + fAge())
pPosition:Anim(pPosition + fTimeScale(pVelocity))
pAngle:Anim(pAngle + fTimeScale(pSpin))
pUp:Anim(f2dRotation(pAngle))
pScale:Anim(fFade(pAge, 1.15, 90, pSize, kLifeMs - 90, 0.1))
pColor:Anim(fAlpha(pColor, fFade(pAge, 1, kLifeMs - 250, 1, 250, 0)))
Anim(fExpire(fGreater(pAge, kLifeMs)))

function Update(seconds)
  CreateParticles(kPerSecond * seconds)
end
