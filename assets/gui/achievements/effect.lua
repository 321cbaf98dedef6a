-- Stars that stream out from behind a new badge. They have all faded before the badge does, after 3.5 seconds.

local kFirstBurst = 30
local kPerSecond = 40
local kStreamSeconds = 1.5
local kLifeMs = 1100
local kDrag = 1.6

SetTexture("particles/star.png")
pVelocity = Allocate(2)
pAge = Allocate(1)
pSize = Allocate(1)
pAngle = Allocate(1)
pSpin = Allocate(1)
SetNumParticles(90)

pPosition:Init(dLocus)
pVelocity:Init(f2dRadius(fRange(190, 340)))
pSize:Init(fRange(0.35, 0.85))
pAngle:Init(fRange(0, 2 * math.pi))
pSpin:Init(fRange(-3, 3))

SetUpGravity(50)
pAge:Anim(pAge + fAge())
pVelocity:Anim(pVelocity - fTimeScale(pVelocity * kDrag))
pPosition:Anim(pPosition + fTimeScale(pVelocity))
pAngle:Anim(pAngle + fTimeScale(pSpin))
pUp:Anim(f2dRotation(pAngle))
pScale:Anim(pSize * fFade(pAge, 0, 250, 1, 450, 0.9, kLifeMs - 700, 0))
Anim(fExpire(fGreater(pAge, kLifeMs)))

local owed = kFirstBurst
local isOver = NewTimeout(kStreamSeconds)

function Update(seconds)
  if isOver(seconds) then return end
  CreateParticles(owed + kPerSecond * seconds)
  owed = 0
end
