-- One burst of stars over a solved puzzle piece. The end of a scene waits for it, so it must call Done.

local kStars = 22
local kLifeMs = 540
local kDrag = 4

SetTexture("star.png")
pVelocity = Allocate(2)
pAge = Allocate(1)
pSize = Allocate(1)
SetNumParticles(kStars)

pPosition:Init(dLocus)
pVelocity:Init(f2dRotation(fOpenCycle(0, 2 * math.pi, kStars)) * fRange(110, 380))
pSize:Init(fRange(0.3, 0.7))
pUp:Init(f2dRadius(1))

SetUpGravity(90)
pAge:Anim(pAge + fAge())
pVelocity:Anim(pVelocity - fTimeScale(pVelocity * kDrag))
pPosition:Anim(pPosition + fTimeScale(pVelocity))
pScale:Anim(pSize * fFade(pAge, 0.3, 100, 1, 200, 0.8, kLifeMs - 300, 0))
Anim(fExpire(fGreater(pAge, kLifeMs)))

local started = false

function Update()
  if not started then
    started = true
    CreateParticles(kStars)
  elseif GetParticleCount() == 0 then
    Done()
  end
end
