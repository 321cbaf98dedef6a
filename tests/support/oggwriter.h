#pragma once

#include <string>

namespace support {

/// The bytes of an Ogg Vorbis file that holds a sine tone at half of full scale: 440 Hz, and 660 Hz in a second
/// channel. A `comment` other than none goes into its comment header.
std::string EncodeOgg(double seconds, int channels = 1, int sampleRate = 44100, const std::string& comment = "");

}  // namespace support
