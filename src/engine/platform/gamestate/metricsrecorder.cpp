#include "engine/platform/gamestate/metricsrecorder.h"

#include <string>
#include <string_view>

#include "engine/core/base/log.h"
#include "engine/core/base/settings/settings.h"
#include "engine/core/base/time/clock.h"
#include "engine/core/files/file.h"
#include "engine/core/files/xmldocument.h"
#include "engine/platform/app/platform.h"
#include "host/system/disk.h"
#include "host/system/replacement.h"

namespace FH50 {
namespace {

constexpr char kTimeFileName[] = "/time.dat";
constexpr size_t kTimeFileBytes = 4;

std::unique_ptr<host::File> OpenInFolder(const TString& folder, const TString& name, host::FileMode mode) {
  return folder.IsEmpty() ? nullptr : host::Use<host::Disk>().Open((folder + name).Str(), mode);
}

TString QuoteField(TString field) {
  const char32_t first = field.CharAt(0);
  const bool needsQuotes = first < '0' || first > '9' || field.Contains(",");
  field.ReplaceAll("\"", "\"\"");
  return needsQuotes ? "\"" + field + "\"" : field;
}

}  // namespace

TString TextAfterPrefix(const TString& name, const TString& prefix) { return name.Substring(prefix.Length() + 1); }

int64_t TMetricsRecorder::Stopwatch::Read() const { return stored + (running ? GetEngineTime() - startTime : 0); }

TMetricsRecorder::TMetricsRecorder() : sessionStart_(GetEngineTime()) {}

void TMetricsRecorder::SetFolder(const TString& folder) {
  folder_ = folder;
  SetSetting("collectspecs", folder);
}

void TMetricsRecorder::SetFileName(const TString& name) { fileName_ = name.StartsWith("/") ? name : "/" + name; }

void TMetricsRecorder::LoadTime() {
  const auto file = OpenInFolder(folder_, kTimeFileName, host::FileMode::kRead);
  uint8_t bytes[kTimeFileBytes];
  if (!file || file->Read(bytes, kTimeFileBytes) != kTimeFileBytes) return;
  priorTime_ = 0;
  for (size_t i = 0; i < kTimeFileBytes; ++i) priorTime_ |= uint32_t{bytes[i]} << (8 * i);
}

void TMetricsRecorder::SaveTime() const {
  const uint32_t time = GetPlayingTime();
  uint8_t bytes[kTimeFileBytes];
  for (size_t i = 0; i < kTimeFileBytes; ++i) bytes[i] = static_cast<uint8_t>(time >> (8 * i));
  if (folder_.IsEmpty()) return;
  // The game's own file: a link in its place is replaced, not followed, and named.
  const TString path = folder_ + kTimeFileName;
  TString why;
  if (!WriteDiskFile(path, TByteSpan(bytes, kTimeFileBytes), &why, host::LinkRule::kReplaceTheLink)) {
    LogFormat("ERROR: Cannot write the playing time to %s: %s", path, why);
  }
}

uint32_t TMetricsRecorder::GetPlayingTime() const { return priorTime_ + (GetEngineTime() - sessionStart_); }

void TMetricsRecorder::NoteState(const TString& name, const TString& value) {
  values_[name] = value;
  if (name.StartsWith(kElapsedTimePrefix)) {
    stopwatches_[TextAfterPrefix(name, kElapsedTimePrefix)] = {.stored = value.ToInt()};
    return;
  }
  Stopwatch& stopwatch = stopwatches_[name];
  stopwatch = {.stored = value.StartsWith("restart") ? 0 : stopwatch.Read(),
               .running = value != "0",
               .startTime = GetEngineTime()};
}

TString TMetricsRecorder::GetValue(const TString& name) const {
  const auto found = values_.find(name);
  return found == values_.end() ? TString() : found->second;
}

int64_t TMetricsRecorder::GetElapsedMilliseconds(const TString& name) const {
  const auto found = stopwatches_.find(name);
  return found == stopwatches_.end() ? 0 : found->second.Read();
}

void TMetricsRecorder::WriteRecord(const TString& name, const std::vector<TString>& fields) const {
  TString line = name + TPlatform::FormatLocalTime(",%d.%m.%Y,%H:%M:%S,") + std::to_string(GetPlayingTime() / 1000);
  for (const TString& field : fields) line += "," + QuoteField(field);
  line += "\r\n";
  if (folder_.IsEmpty()) return;
  std::string why;
  if (const auto file = host::OpenInPlace((folder_ + fileName_).Str(), host::FileMode::kAppend, why)) {
    file->Write(line.CStr(), line.ByteLength());
  } else {
    LogFormat("ERROR: Cannot write the record to %s: %s", folder_ + fileName_, why);
  }
}

void TMetricsRecorder::WriteComputerSpecs() const {
  SetSetting("getspecs", folder_);
  const TString specs = GetSetting("specs");
  if (specs.IsEmpty()) return;

  std::vector<TString> names;
  std::vector<TString> texts;
  TiXmlDocument document;
  const TiXmlElement* root = document.ParseString(specs) ? document.RootElement() : nullptr;
  for (const TiXmlElement* entry = root ? root->FirstChildElement() : nullptr; entry;
       entry = entry->NextSiblingElement()) {
    names.emplace_back(entry->Name());
    texts.emplace_back(entry->GetText());
  }
  WriteRecord("ComputerSpecFields", names);
  WriteRecord("ComputerSpecs", texts);
}

}  // namespace FH50
