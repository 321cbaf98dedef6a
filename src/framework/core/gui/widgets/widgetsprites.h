#pragma once

#include <memory>

#include "framework/core/gui/window.h"
#include "framework/platform/sprites/sprite.h"
#include "framework/platform/sprites/textsprite.h"

// The pictures and captions that widgets are made of.

/// A sprite that shows a cached picture and is not attached yet.
std::shared_ptr<mtISprite> LoadImageSprite(const TString& fileName, bool withHitMask);

/// From "textHFormatting".
TextAlignment ReadTextAlignment(const KeyValueTable& attributes);

/// The string table's text for the label in "text".
TString ReadLocalisedText(const KeyValueTable& attributes);

/// Names once, with the label, the letters of a string's text that the sprite cannot draw in any typeface, which
/// leave a gap.
void CheckLettersOf(const TString& label, const TString& text, const mtITextSprite& sprite);

/// Adds a white caption in a box of the given size to the window. Font, size, alignment and offset come from the
/// attributes.
std::shared_ptr<mtITextSprite> CreateCaption(mtCWindow& window, const KeyValueTable& attributes, const mtPoint& boxSize,
                                             const TString& text);
