#pragma once

#include <string>
#include <string_view>

namespace support {

/// The bytes of an Ogg Vorbis file that holds a sine tone at half of full scale: 440 Hz, and 660 Hz in a second
/// channel. A `comment` other than none goes into its comment header.
std::string EncodeOgg(double seconds, int channels = 1, int sampleRate = 44100, const std::string& comment = "");

/// The bytes with the checksum of every page that they hold whole made right, in order, as a faulty or hostile tool
/// may write them after an edit. Whatever begins with a page's capture pattern counts as a page.
std::string WithOggChecksums(std::string_view bytes);

}  // namespace support
