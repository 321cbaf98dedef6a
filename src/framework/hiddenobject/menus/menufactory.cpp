#include "framework/hiddenobject/menus/menufactory.h"

#include "framework/hiddenobject/hud/hoggui.h"
#include "framework/hiddenobject/menus/frontend/advertmenu.h"
#include "framework/hiddenobject/menus/frontend/chooseplayermenu.h"
#include "framework/hiddenobject/menus/frontend/confirmmenu.h"
#include "framework/hiddenobject/menus/frontend/creditsmenu.h"
#include "framework/hiddenobject/menus/frontend/highscoresmenu.h"
#include "framework/hiddenobject/menus/frontend/infoboxmenu.h"
#include "framework/hiddenobject/menus/frontend/languagemenu.h"
#include "framework/hiddenobject/menus/frontend/mainmenu.h"
#include "framework/hiddenobject/menus/frontend/newplayermenu.h"
#include "framework/hiddenobject/menus/frontend/optionsmenu.h"
#include "framework/hiddenobject/menus/frontend/quitmenu.h"
#include "framework/hiddenobject/menus/frontend/splashscreens.h"
#include "framework/hiddenobject/menus/inplay/achievementsscreen.h"
#include "framework/hiddenobject/menus/inplay/collectinventoryscreen.h"
#include "framework/hiddenobject/menus/inplay/conversationpanel.h"
#include "framework/hiddenobject/menus/inplay/mapgui.h"
#include "framework/hiddenobject/menus/inplay/minigamegui.h"
#include "framework/hiddenobject/menus/inplay/moviepanel.h"
#include "framework/hiddenobject/menus/inplay/pausemenu.h"
#include "framework/hiddenobject/menus/inplay/rewardscreen.h"
#include "framework/hiddenobject/menus/inplay/scenepopupmenu.h"
#include "framework/hiddenobject/menus/inplay/screencrack.h"
#include "framework/hiddenobject/menus/inplay/storypanel.h"
#include "framework/hiddenobject/menus/inplay/tutorialdialogue.h"
#include "framework/hiddenobject/menus/screenfade.h"
#include "framework/hiddenobject/shop/ingameshop.h"
#include "framework/hiddenobject/shop/shopitempopup.h"

void mtCHOGMenuFactory::RegisterStandardMenus() {
  Register<mtCHOGScreenFade>();
  // The front end, and the dialogs that it shares with the game.
  Register<mtCHOGSplashScreens, mtCHOGMainMenu, mtCHOGNewPlayerMenu, mtCHOGChoosePlayerMenu, mtCHOGHighScoresMenu,
           mtCHOGOptionsMenu, mtCHOGCreditsMenu, mtCHOGLanguageMenu, mtCHOGAdvertMenu, mtCHOGConfirmMenu,
           mtCHOGQuitMenu, mtCHOGInfoBoxMenu>();
  // In play.
  Register<mtCHOGGUI, mtCHOGMiniGameGUI, mtCJigsawPopupWindow, mtCHOGMapGUI, mtCHOGScenePopupMenu, mtCHOGPauseMenu,
           mtCHOGConversationPanel, mtCHOGStoryPanel, mtCHOGTutorialDialogue, mtCHOGMoviePanel,
           mtCHOGCollectInventoryScreen, mtCHOGScreenCrack, mtCHOGRewardScreen, mtCAchievementsScreen>();
  Register<mtCHOGInGameShop, mtCHOGShopItemPopup>();
  RegisterMenus();
}
