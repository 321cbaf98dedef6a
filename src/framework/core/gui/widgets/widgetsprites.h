#pragma once

#include <memory>
#include <span>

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
/// show as a stand-in mark.
void CheckLettersOf(const TString& label, const TString& text, const mtITextSprite& sprite);

/// Whether the sprite lays `text` out in no more lines than `other`. It leaves `text` in the sprite.
bool TakesNoMoreLinesThan(mtITextSprite& sprite, const TString& text, const TString& other);

/// Marks that draw over the letter before them, such as a diaeresis typed on its own: a name is never cut between
/// the two.
bool IsCombiningMark(char32_t character);

/// Shows `format` with a player's name in place of its "%s". A name that would take more lines there than a name of one
/// letter, or come within a few pixels of the box's sides, as one of 400 letters from a file made elsewhere does, is
/// tried in each of `sizes`, largest first, and where it fits none, shortened in the last of them to as many of its
/// first letters as fit, followed by "…", so that it never reaches over the frame round its box. What shows nothing
/// of its own, as a line break, is left out, and a name of which nothing would show shows a stand-in.
void ShowWithName(mtITextSprite& sprite, const TString& format, const TString& name, std::span<const int> sizes = {});

/// The name, escaped, as ShowWithName would put it into `format`, shortened where it must be; the size is the caller's
/// to set. The sprite is left showing a text of its choice.
TString NameAsShownIn(mtITextSprite& sprite, const TString& format, const TString& name, std::span<const int> sizes);

/// Adds a white caption in a box of the given size to the window. Font, size, alignment and offset come from the
/// attributes.
std::shared_ptr<mtITextSprite> CreateCaption(mtCWindow& window, const KeyValueTable& attributes, const mtPoint& boxSize,
                                             const TString& text);
