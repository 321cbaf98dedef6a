#pragma once

#include "engine/core/base/string.h"

namespace FH50 {

class TTextureData;

enum class ImageFormat { kUnknown, kPvr, kJpeg, kPng, kJpeg2000 };

/// The format that a file name's final extension stands for.
ImageFormat ImageFormatOf(const TString& fileName);

/// The picture file that a texture name stands for, with the name's options kept; empty when there is none.
/// A name that is no file itself is tried with ".pvr", ".jpg", ".png" and ".jp2", in that order.
TString FindTextureFile(const TString& name);

/// Why the picture that a texture name stands for cannot be drawn, as words that follow its file's name ("is missing",
/// "is no PNG picture"); empty when its file is there and begins as its format does. Only the first bytes are read, so
/// a picture damaged further on passes.
TString WhyNoPicture(const TString& name);

/// Fills `data` from the file of its `name`, following the options in that name. Its `maskName`, unless empty,
/// names the picture whose red becomes the alpha; a JPEG finds "NAME.mask.png" by itself.
bool LoadTextureData(TTextureData& data);

}  // namespace FH50
