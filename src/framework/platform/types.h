#pragma once

// The engine's texts, numbers and log, which the whole framework uses as its own.

#include "engine/core/base/format.h"
#include "engine/core/base/log.h"
#include "engine/core/base/string.h"
#include "engine/core/math/convert.h"
#include "engine/core/math/vector.h"
#include "framework/platform/point.h"

namespace TStringFormat = FH50::TStringFormat;

using FH50::kPi;
using FH50::LogFormat;
using FH50::LogMessage;
using FH50::TruncateToInt;
using FH50::TString;
using FH50::TStringFlags;
using FH50::TVec2;

constexpr TVec2 ToVec2(const mtPoint& point) { return {static_cast<float>(point.x), static_cast<float>(point.y)}; }
/// Truncates towards zero.
constexpr mtPoint ToPoint(const TVec2& vector) { return {TruncateToInt(vector.x), TruncateToInt(vector.y)}; }
