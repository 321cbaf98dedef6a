#include "engine/core/windows/widgets/xsellwindow.h"

#include "engine/core/base/format.h"
#include "engine/core/files/xmldocument.h"
#include "engine/core/script/luabinder.h"
#include "engine/core/windows/widgets/text.h"
#include "engine/core/windows/windowmanager.h"
#include "engine/core/windows/windowscript.h"
#include "engine/core/windows/windowstyle.h"
#include "engine/platform/app/platform.h"

namespace FH50 {
namespace {

constexpr int kColorDigits = 6;
constexpr char kDefaultLinkColor[] = "003cff";

TString DescriptionName(int slot) { return TStringFormat::Format("descrip%d", slot); }
TString ButtonName(int slot) { return TStringFormat::Format("xsellbutton%d", slot); }

TString DescribeGame(const TiXmlElement& game, int slot) {
  TString description = game.Attribute("description");
  const TString linkText = game.Attribute("linktext");
  if (linkText.IsEmpty()) return description;
  TString color = game.Attribute("color");
  if (color.Length() != kColorDigits) color = kDefaultLinkColor;
  return TStringFormat::Format("%s <u><font color=\"%s\"><a id='%s'>%s</a></font></u>", description, color,
                               ButtonName(slot), linkText);
}

}  // namespace

TXSellWindow::TXSellWindow() {
  lua_State* state = TWindowManager::Instance()->GetScript()->GetMainState();
  const TWindowRef self(this);
  BindFunction(state, "SetupXSell", [self] {
    if (auto* window = ClassCast<TXSellWindow>(self.Get())) window->SetupXSell();
  });
  BindFunction(state, "LaunchGameLink", [self](int number) {
    if (const auto* window = ClassCast<TXSellWindow>(self.Get())) window->LaunchGameLink(number);
  });
}

void TXSellWindow::Init(const TWindowStyle& style) {
  TWindow::Init(style);
  config_ = style.GetString("config", config_);
  autoExpand_ = style.GetBool("autoexpand");
}

void TXSellWindow::SetupXSell() {
  TiXmlDocument document;
  int gameCount = 0;
  if (const TiXmlElement* root = document.LoadFile(config_) ? document.FirstChildElement("xsell") : nullptr) {
    gameCount = ReadGames(*root);
    ReadPublisher(*root);
  }
  for (int slot = gameCount + 1; slot <= kSlotCount; ++slot) {
    HideChild(DescriptionName(slot));
    HideChild(ButtonName(slot));
  }
  for (int slot = 1; slot < kSlotCount; ++slot) CenterChild(ButtonName(slot));
  for (const char* name : {"sitelogo", "quillmerelogo", "gamesite"}) CenterChild(name);
}

int TXSellWindow::ReadGames(const TiXmlElement& root) {
  int count = 0;
  for (const TiXmlElement* game = root.FirstChildElement("gameinfo"); game && count < kSlotCount;
       game = game->NextSiblingElement("gameinfo")) {
    links_[static_cast<size_t>(count++)] = game->Attribute("link");
    SetChildText(DescriptionName(count), DescribeGame(*game, count));
  }
  return count;
}

void TXSellWindow::ReadPublisher(const TiXmlElement& root) {
  if (const TiXmlElement* site = root.FirstChildElement("sitelink")) {
    links_.back() = site->Attribute("link");
  } else {
    HideChild("gamesite");
  }
  if (const TiXmlElement* texts = root.FirstChildElement("centertext")) {
    SetChildText("centertext1", texts->Attribute("text1"));
    SetChildText("centertext2", texts->Attribute("text2"));
  }
}

void TXSellWindow::SetChildText(const TString& name, const TString& text) {
  if (auto* window = ClassCast<TText>(FindChild(name))) window->SetText(text);
}

void TXSellWindow::HideChild(const TString& name) {
  if (TWindow* window = FindChild(name)) window->SetFlag(kVisible, false);
}

void TXSellWindow::CenterChild(const TString& name) {
  TWindow* window = FindChild(name);
  if (!window) return;
  const TRect rect = autoExpand_ ? window->GetRect() : window->GetScreenRect();
  const auto backByHalf = [](int64_t position, int64_t size) { return static_cast<int32_t>(position - size / 2); };
  window->MoveTo(backByHalf(rect.left, rect.Width()), backByHalf(rect.top, rect.Height()));
}

void TXSellWindow::LaunchGameLink(int number) const {
  if (number < 0 || number > kSlotCount) return;
  TPlatform::Instance()->OpenUrl(number == 0 ? links_.back() : links_[static_cast<size_t>(number - 1)]);
}

}  // namespace FH50
