#include "framework/hiddenobject/menus/frontend/advertmenu.h"

#include "framework/platform/files/file.h"
#include "framework/platform/system/platform.h"

void mtCHOGAdvertMenu::BindControls() {
  TString lines = ReadAssetText("gui/advertMenu/adverts.txt");
  lines.ReplaceAll("\r", "");
  for (int number = 1; lines.HasText(); ++number) {
    BindAction(TStringFormat::Format("AdvertPlayButton%d", number),
               [address = TakeToken(lines, "\n")] { gPlatform->OpenURL(address); });
  }
  BindAction("AdvertDoneButton", [this] { Close(); });
}
