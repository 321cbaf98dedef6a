#include "engine/core/net/postmetrics.h"

#include <string>
#include <utility>

#include "engine/core/base/log.h"
#include "engine/core/base/settings/settings.h"
#include "engine/core/files/file.h"
#include "engine/core/files/xmldocument.h"
#include "engine/core/net/simplehttp.h"
#include "host/system/clock.h"

namespace FH50 {
namespace {

constexpr char kAnswerFile[] = "user:postsettings.xml";
constexpr char kMetricsFile[] = "user:metrics.txt";
/// The only variant that the server knows.
constexpr char kGameVariant[] = "windows";
constexpr uint32_t kMaxUploadBytes = 65536;
constexpr uint32_t kPollIntervalMs = 50;

void SendAndWait(TSimpleHttp& http) {
  http.Send(THttpCache::kNoStore);
  while (http.GetStatus() == THttpStatus::kRunning) host::Use<host::Clock>().Sleep(kPollIntervalMs);
}

TString ReadMetrics() {
  TFile file;
  if (!file.Open(kMetricsFile)) return {};
  std::string text(kMaxUploadBytes, '\0');
  text.resize(file.Read(text.data(), kMaxUploadBytes));
  return text;
}

}  // namespace

bool IsPostMetricsDisabled() {
  TiXmlDocument answer;
  if (!answer.LoadFile(kAnswerFile) || !answer.RootElement()) return false;
  const TiXmlElement* ban = answer.RootElement()->FirstChildElement("disablepostmetrics");
  if (!ban) return false;
  const int32_t until = TString(ban->Attribute("until")).ToInt();
  const int32_t today = TString(host::FormatLocalTime("%Y%m%d")).ToInt();
  return until < 0 || today < until;
}

bool PostSettings(bool request) {
  if (!GetSettingBool("postmetrics") || IsPostMetricsDisabled()) return false;
  // Without a site, the first word of the path would be taken for the host.
  const TString site = GetSetting("site");
  if (!request || site.IsEmpty()) return true;

  const TString query = GetSetting("postsettingsparam", TStringFormat::Format("?game=%s", GetSetting("gamename")));
  TSimpleHttp http;
  http.Begin(TStringFormat::Format("http://%s/servlet/postSettings%s", site, query), THttpMethod::kGet, kAnswerFile);
  SendAndWait(http);
  return !IsPostMetricsDisabled();
}

void PostExitMetrics() {
  const TString site = GetSetting("site");
  const TString metrics = ReadMetrics();
  if (site.IsEmpty() || metrics.IsEmpty()) return;
  const TString game = GetSetting("qmgamehandle");
  const TString version = GetSetting("version");
  const TString portal = GetSetting("portalname");
  const TString guid = GetSetting("postmetricsid", GetSetting("computerid"));

  TSimpleHttp http;
  http.Begin(TStringFormat::Format("http://%s/servlet/exitStats", site), THttpMethod::kPost);
  http.AddParameter("game", game);
  http.AddParameter("game_version", version);
  http.AddParameter("game_variant", kGameVariant);
  http.AddParameter("portalname", portal);
  http.AddParameter("guid", guid);
  http.AddParameter("game_data", metrics);
  LogFormat("PostMetrics{ game = '%s', game_version = '%s', game_variant = '%s', portalname = '%s', guid = '%s' }",
            game, version, kGameVariant, portal, guid);
  SendAndWait(http);
}

}  // namespace FH50
