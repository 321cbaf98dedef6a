#include "framework/hiddenobject/menus/menufactory.h"

#include "framework/hiddenobject/hud/hoggui.h"
#include "framework/hiddenobject/menus/inplay/collectinventoryscreen.h"
#include "framework/hiddenobject/menus/inplay/conversationpanel.h"
#include "framework/hiddenobject/menus/inplay/mapgui.h"
#include "framework/hiddenobject/menus/inplay/minigamegui.h"
#include "framework/hiddenobject/menus/inplay/moviepanel.h"
#include "framework/hiddenobject/menus/inplay/pausemenu.h"
#include "framework/hiddenobject/menus/inplay/scenepopupmenu.h"
#include "framework/hiddenobject/menus/inplay/storypanel.h"
#include "framework/hiddenobject/menus/inplay/tutorialdialogue.h"
#include "framework/hiddenobject/menus/screenfade.h"

void mtCHOGMenuFactory::RegisterStandardMenus() {
  Register<mtCHOGScreenFade, mtCHOGGUI, mtCHOGMiniGameGUI, mtCJigsawPopupWindow, mtCHOGPauseMenu, mtCHOGMapGUI,
           mtCHOGScenePopupMenu, mtCHOGConversationPanel, mtCHOGStoryPanel, mtCHOGTutorialDialogue, mtCHOGMoviePanel,
           mtCHOGCollectInventoryScreen>();
  RegisterMenus();
}
