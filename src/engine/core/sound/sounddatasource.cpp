#include "engine/core/sound/sounddatasource.h"

#include <algorithm>
#include <map>

#include "engine/core/files/file.h"

namespace FH50 {
namespace {

std::map<TString, const TSoundDataSourceBuilder*>& Builders() {
  static std::map<TString, const TSoundDataSourceBuilder*> builders;
  return builders;
}

}  // namespace

TMemDataSource::TMemDataSource(TSoundDataSource& source)
    : sampleRate_(source.GetSampleRate()), channels_(source.GetChannels()) {
  // The size comes from the file, so memory is taken only as the samples really arrive.
  const uint64_t size = std::min<uint64_t>(source.GetSize(), UINT32_MAX);
  const uint64_t step = uint64_t{65536} * kBytesPerSample * channels_;
  for (uint64_t position = 0; position == samples_.size() && position < size; position += step) {
    samples_.resize(std::min(position + step, size));
    const uint32_t decoded = source.Read(std::span(samples_).subspan(position), static_cast<uint32_t>(position));
    samples_.resize(position + decoded);
  }
  samples_.shrink_to_fit();
}

uint32_t TMemDataSource::Read(std::span<uint8_t> destination, uint32_t bytePosition) {
  if (bytePosition >= samples_.size()) return 0;
  const size_t count = std::min(destination.size(), samples_.size() - bytePosition);
  std::copy_n(samples_.begin() + bytePosition, count, destination.begin());
  return static_cast<uint32_t>(count);
}

void TSoundDataSourceBuilder::RegisterExtension(const TString& extension, const TSoundDataSourceBuilder& builder) {
  Builders()[extension] = &builder;
}

TString TSoundDataSourceBuilder::FindExtension(const TString& base) {
  for (const auto& [extension, builder] : Builders()) {
    if (TFile::Exists(base + "." + extension)) return extension;
  }
  return {};
}

std::shared_ptr<TSoundDataSource> TSoundDataSourceBuilder::CreateSource(const TString& name, bool stream) {
  const int dot = name.FindLastChar('.');
  // File names ignore case, so "Theme.OGG" exists as it stands.
  auto entry = dot == TString::kNotFound ? Builders().end() : Builders().find(name.Substring(dot + 1).Lowered());
  if (entry == Builders().end()) entry = Builders().find(FindExtension(name));
  return entry == Builders().end() ? nullptr : entry->second->Build(name, stream);
}

}  // namespace FH50
