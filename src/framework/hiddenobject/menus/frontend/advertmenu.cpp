#include "framework/hiddenobject/menus/frontend/advertmenu.h"

#include "framework/core/gui/infobox.h"
#include "framework/platform/files/file.h"
#include "framework/platform/system/platform.h"
#include "framework/platform/system/stringtable.h"
#include "framework/platform/text/markup.h"

void mtCHOGAdvertMenu::BindControls() {
  TString lines = ReadAssetText("gui/advertMenu/adverts.txt");
  lines.ReplaceAll("\r", "");
  for (int number = 1; lines.HasText(); ++number) {
    BindAction(TStringFormat::Format("AdvertPlayButton%d", number),
               [this, address = TakeToken(lines, "\n")] { VisitWebsite(address, this); });
  }
  BindAction("AdvertDoneButton", [this] { Close(); });
}

void VisitWebsite(const TString& address, mtCWindow* parent) {
  if (address.IsEmpty() || gPlatform->OpenURL(address)) return;
  ShowInfoBox({}, TStringFormat::Format(gStringTable->GetString("websiteUnavailable"), EscapeMarkup(address)), parent);
}
