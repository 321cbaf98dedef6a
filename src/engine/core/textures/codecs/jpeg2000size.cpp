#include "engine/core/textures/codecs/jpeg2000size.h"

#include <string_view>

namespace FH50 {
namespace {

constexpr std::string_view kCodeStreamStart = "\xFF\x4F";
constexpr uint64_t kSizeMarker = 0xFF51;
constexpr uint64_t kLengthInLargeField = 1;
constexpr uint64_t kLengthToTheEnd = 0;

/// The numbers of this format are stored with their high byte first.
uint64_t ReadBigEndian(TByteReader& reader, size_t bytes) {
  uint64_t value = 0;
  for (const uint8_t byte : reader.ReadBytes(bytes)) value = value << 8 | byte;
  return value;
}

/// Where the code stream starts: at once, or inside the container's code stream box. Nothing without one, and then
/// `fault` says why.
std::optional<size_t> FindCodeStream(TByteSpan file, std::string& fault) {
  if (AsText(file).starts_with(kCodeStreamStart)) return 0;
  TByteReader reader(file);
  while (!reader.AtEnd()) {
    const size_t start = reader.Position();
    uint64_t length = ReadBigEndian(reader, 4);
    const std::string_view type = reader.ReadText(4);
    if (length == kLengthInLargeField) length = ReadBigEndian(reader, 8);
    if (!reader.Ok()) {
      fault = "its box at byte " + std::to_string(start) + " is cut short";
      return std::nullopt;
    }
    if (type == "jp2c") return reader.Position();
    const size_t header = reader.Position() - start;
    if (length == kLengthToTheEnd || length < header || length > file.size() - start) {
      const char* wrong = length > file.size() - start ? "beyond the end of the file"
                          : length == kLengthToTheEnd  ? "which runs to the end of the file, before a code stream"
                                                       : "shorter than its own head";
      fault =
          "its box at byte " + std::to_string(start) + " claims a length of " + std::to_string(length) + ", " + wrong;
      return std::nullopt;
    }
    reader.Seek(start + length);
  }
  fault = "it holds no code stream";
  return std::nullopt;
}

/// The multiples of `step` from `start` up to, not including, `end`.
double MultiplesIn(uint64_t start, uint64_t end, uint64_t step) {
  return static_cast<double>((end + step - 1) / step - (start + step - 1) / step);
}

}  // namespace

std::optional<Jpeg2000Claim> ReadJpeg2000Claim(TByteSpan file, std::string& fault) {
  const std::optional<size_t> codeStream = FindCodeStream(file, fault);
  if (!codeStream) return std::nullopt;
  TByteReader reader(file.subspan(*codeStream));
  reader.Skip(kCodeStreamStart.size());
  fault = "its code stream does not begin with a size marker";
  if (ReadBigEndian(reader, 2) != kSizeMarker) return std::nullopt;
  fault = "its size marker is cut short";
  reader.Skip(4);  // The marker's length and the capabilities.
  const uint64_t right = ReadBigEndian(reader, 4);
  const uint64_t bottom = ReadBigEndian(reader, 4);
  const uint64_t left = ReadBigEndian(reader, 4);
  const uint64_t top = ReadBigEndian(reader, 4);
  const uint64_t tileWidth = ReadBigEndian(reader, 4);
  const uint64_t tileHeight = ReadBigEndian(reader, 4);
  const uint64_t tileLeft = ReadBigEndian(reader, 4);
  const uint64_t tileTop = ReadBigEndian(reader, 4);
  Jpeg2000Claim claim;
  claim.components = static_cast<int64_t>(ReadBigEndian(reader, 2));
  if (!reader.Ok()) return std::nullopt;
  if (right <= left || bottom <= top || tileWidth == 0 || tileHeight == 0 || tileLeft > left || tileTop > top) {
    fault = "its size marker claims no picture, or tiles that do not cover it";
    return std::nullopt;
  }
  claim.width = static_cast<int64_t>(right - left);
  claim.height = static_cast<int64_t>(bottom - top);
  claim.tiles = static_cast<double>((right - tileLeft + tileWidth - 1) / tileWidth) *
                static_cast<double>((bottom - tileTop + tileHeight - 1) / tileHeight);
  for (int64_t component = 0; component < claim.components; ++component) {
    reader.Skip(1);  // Its precision and sign.
    const uint64_t stepX = ReadBigEndian(reader, 1);
    const uint64_t stepY = ReadBigEndian(reader, 1);
    if (stepX == 0 || stepY == 0) {
      fault = "its component " + std::to_string(component) + " has a step of 0";
      return std::nullopt;
    }
    claim.samples += MultiplesIn(left, right, stepX) * MultiplesIn(top, bottom, stepY);
  }
  if (!reader.Ok()) return std::nullopt;
  fault.clear();
  return claim;
}

}  // namespace FH50
