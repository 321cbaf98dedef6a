#pragma once

namespace FH50 {

/// Applies "::assets/settings.xml": each child of the root element is a setting, named by its tag. A file that is
/// missing or malformed changes nothing. Record the program's paths first, so that the file can override them.
void LoadSettingsXml();

/// The settings are read before there is a log. This says afterwards, on standard error and in the log, that the file
/// is missing or damaged, if it is.
void ReportBadSettingsXml();

}  // namespace FH50
