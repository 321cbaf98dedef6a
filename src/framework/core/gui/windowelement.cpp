#include "framework/core/gui/windowelement.h"

#include "framework/core/gui/scene3d/3dlightpanel.h"
#include "framework/core/gui/scene3d/3dspritepanel.h"
#include "framework/core/gui/widgets/animatedpanel.h"
#include "framework/core/gui/widgets/delayedtextbutton.h"
#include "framework/core/gui/widgets/moveablepanel.h"
#include "framework/core/gui/widgets/moviepanel.h"
#include "framework/core/gui/widgets/particlepanel.h"
#include "framework/core/gui/widgets/radiobutton.h"
#include "framework/core/gui/widgets/revealingtextbox.h"
#include "framework/core/gui/widgets/slider.h"

void mtCWindowElementFactory::RegisterWindowElements() {
  Register<mtCPanel, mtCTextBox, mtCButton, mtCTextButton, mtCDelayedTextButton, mtCCheckBox, mtCRadioButton, mtCSlider,
           mtCAnimatedPanel, mtCParticlePanel, mtCMoviePanel, mtCRevealingTextBox, mtCMoveablePanel, mtC3dScenePanel,
           mtC3dLightPanel, mtC3dSpritePanel>();
}
