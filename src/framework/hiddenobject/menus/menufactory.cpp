#include "framework/hiddenobject/menus/menufactory.h"

#include "framework/hiddenobject/hud/hoggui.h"
#include "framework/hiddenobject/menus/collectinventoryscreen.h"
#include "framework/hiddenobject/menus/conversationpanel.h"
#include "framework/hiddenobject/menus/mapgui.h"
#include "framework/hiddenobject/menus/minigamegui.h"
#include "framework/hiddenobject/menus/moviepanel.h"
#include "framework/hiddenobject/menus/pausemenu.h"
#include "framework/hiddenobject/menus/scenepopupmenu.h"
#include "framework/hiddenobject/menus/screenfade.h"
#include "framework/hiddenobject/menus/storypanel.h"
#include "framework/hiddenobject/menus/tutorialdialogue.h"

void mtCHOGMenuFactory::RegisterStandardMenus() {
  Register<mtCHOGScreenFade, mtCHOGGUI, mtCHOGMiniGameGUI, mtCJigsawPopupWindow, mtCHOGPauseMenu, mtCHOGMapGUI,
           mtCHOGScenePopupMenu, mtCHOGConversationPanel, mtCHOGStoryPanel, mtCHOGTutorialDialogue, mtCHOGMoviePanel,
           mtCHOGCollectInventoryScreen>();
  RegisterMenus();
}
