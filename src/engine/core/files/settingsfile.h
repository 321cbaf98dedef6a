#pragma once

namespace FH50 {

/// Applies "::assets/settings.xml": each child of the root element is a setting, named by its tag. A file that is
/// missing or malformed changes nothing. Record the program's paths first, so that the file can override them.
void LoadSettingsXml();

}  // namespace FH50
