// The settings that act as commands, and the description of the machine that one of them gathers.

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "engine/core/base/log.h"
#include "engine/core/base/settings/settings.h"
#include "engine/core/files/file.h"
#include "engine/core/files/xmldocument.h"
#include "engine/platform/app/platformdata.h"
#include "engine/platform/device/devicestate.h"
#include "engine/platform/graphics/deviceerror.h"
#include "engine/platform/graphics/rendererimpl.h"
#include "host/audio/audiosystem.h"
#include "host/graphics/adapter.h"
#include "host/system/machine.h"

namespace FH50 {
namespace {

using Names = std::initializer_list<const char*>;
using TStringFormat::Format;

void AddSpecElement(TiXmlElement& specs, const char* name, const TString& text) {
  specs.InsertNewChildElement(name)->SetText(text.CStr());
}

void AddCaps(TiXmlElement& specs) {
  const host::Adapter* adapter = GetAdapter(0);
  if (!adapter) return AddSpecElement(specs, "NoDX9", "DirectX 9 lib not found or couldn't load");
  host::Caps caps;
  CheckDeviceCall(adapter->GetCaps(host::DeviceType::kHardware, caps), "platformdata");
  AddSpecElement(specs, "MaxTextureSize", Format("%dx%d", caps.maxTextureWidth, caps.maxTextureHeight));
  AddSpecElement(specs, "PixelShaderMask", Format("%x", caps.pixelShaderVersion));
  AddSpecElement(specs, "VertexShaderMask", Format("%x", caps.vertexShaderVersion));
  AddSpecElement(specs, "MaxSimultaneousTextures", Format("%d", caps.maxSimultaneousTextures));
  AddSpecElement(specs, "MaxPrimitiveCount", Format("%d", caps.maxPrimitiveCount));
  AddSpecElement(specs, "StretchRectFilterCaps", Format("%x", caps.masks.stretchFilter));
  AddSpecElement(specs, "TextureAddressCaps", Format("%x", caps.masks.textureAddress));
  AddSpecElement(specs, "PrimitiveMiscCaps", Format("%x", caps.masks.primitive));
  AddSpecElement(specs, "RasterCaps", Format("%x", caps.masks.raster));
  AddSpecElement(specs, "DevCaps", Format("%x", caps.masks.device));
  AddSpecElement(specs, "FVFCaps", Format("%x", caps.masks.vertexFormat));
}

void CopySpecElement(TiXmlElement& specs, const TiXmlElement* found) {
  const tinyxml2::XMLNode* text = found ? found->FirstChild() : nullptr;
  AddSpecElement(specs, found ? found->Name() : "none", text ? text->Value() : "none");
}

void CopyGroup(TiXmlElement& specs, const TiXmlElement* group, Names path, Names elements) {
  for (const char* step : path) group = group ? group->FirstChildElement(step) : nullptr;
  if (!group) return;
  for (const char* name : elements) CopySpecElement(specs, group->FirstChildElement(name));
}

constexpr char kReportFile[] = "user:dxdiag.xml";

void AddReportElement(TiXmlElement& group, const char* name, const std::string& text) {
  if (!text.empty()) group.InsertNewChildElement(name)->SetText(text.c_str());
}

TString ModeText(const host::DisplayMode& mode) {
  return Format("%d x %d (32 bit) (%dHz)", mode.width, mode.height, mode.refreshRate);
}

/// The largest of the display modes, as "width,height".
TString LargestModeText(const std::vector<host::DisplayMode>& modes) {
  const auto largest = std::max_element(modes.begin(), modes.end(), [](const auto& a, const auto& b) {
    return int64_t{a.width} * a.height < int64_t{b.width} * b.height;
  });
  return largest == modes.end() ? TString() : Format("%d,%d", largest->width, largest->height);
}

/// The report that "getspecs" reads, in the diagnostic tool's form, from what this system tells. What it does not tell
/// is left out, so that it reads as "none".
void WriteMachineReport() {
  TiXmlDocument document;
  TiXmlElement& report = *document.AddElement("DxDiag");
  const host::MachineDescription machine = host::DescribeMachine();
  const host::Adapter* adapter = GetAdapter(0);
  const host::AdapterIdentifier identifier = adapter ? adapter->Identifier() : host::AdapterIdentifier();

  TiXmlElement& system = *report.InsertNewChildElement("SystemInformation");
  AddReportElement(system, "OperatingSystem", machine.operatingSystem);
  AddReportElement(system, "Processor", machine.processor);
  AddReportElement(system, "Memory", machine.memory);
  if (adapter) AddReportElement(system, "DirectXVersion", "OpenGL " + identifier.driver);

  TiXmlElement& display = *report.InsertNewChildElement("DisplayDevices")->InsertNewChildElement("DisplayDevice");
  AddReportElement(display, "CardName", identifier.description);
  AddReportElement(display, "Manufacturer", identifier.vendor);
  AddReportElement(display, "DriverVersion", identifier.driver);
  if (adapter) {
    AddReportElement(display, "CurrentMode", ModeText(adapter->DesktopMode()).Str());
    AddReportElement(display, "MonitorMaxRes", LargestModeText(adapter->Modes()).Str());
  }

  const host::AudioDescription sound = host::Use<host::AudioSystem>().Describe();
  TiXmlElement& device = *report.InsertNewChildElement("DirectSound")
                              ->InsertNewChildElement("SoundDevices")
                              ->InsertNewChildElement("SoundDevice");
  AddReportElement(device, "Description", sound.device);
  AddReportElement(device, "DriverProvider", sound.driver);

  // The game's own report: a link in its place is replaced, not followed.
  const TString text = document.SaveToString();
  if (!WriteWholeFile(kReportFile, AsBytes(text.View()), nullptr, host::LinkRule::kReplaceTheLink)) {
    LogFormat("ERROR: %s could not be written", kReportFile);
  }
}

void AddDiagnosticReport(TiXmlElement& specs) {
  TiXmlDocument document;
  if (!document.LoadFile(kReportFile)) return;
  const TiXmlElement* report = document.FirstChildElement("DxDiag");
  // The processor comes twice: whoever reads the records may count on the columns.
  CopyGroup(
      specs, report, {"SystemInformation"},
      {"MachineName", "OperatingSystem", "Language", "PageFile", "Processor", "Memory", "DirectXVersion", "Processor"});
  CopyGroup(specs, report, {"DisplayDevices", "DisplayDevice"},
            {"CardName", "Manufacturer", "ChipType", "DACType", "DeviceKey", "DisplayMemory", "CurrentMode",
             "MonitorMaxRes", "DriverVersion", "DriverDate", "DriverSize", "DDIVersion", "DeviceIdentifier", "VendorID",
             "DeviceID", "RevisionID"});
  CopyGroup(specs, report, {"DirectSound", "SoundDevices", "SoundDevice"},
            {"Description", "HardwareID", "DriverDate", "DriverSize", "DriverProvider", "PrimaryBuffers"});
}

TString CollectDeviceSpecs() {
  TiXmlDocument document;
  TiXmlElement& specs = *document.AddElement("specs");
  AddCaps(specs);
  AddDiagnosticReport(specs);
  return document.SaveToString();
}

}  // namespace

void TPlatformData::OnSettingChanged(const TString& key, const TString& value) {
  if (key == "memorymax") SetLogFile(Format("__MEMORYMAX__=%d", value.ToInt()).CStr());
  if (key == "viewportscale") viewportScale = value.ToFloat();
  // The report goes where "getspecs" reads it, whatever folder the value names.
  if (key == "collectspecs") WriteMachineReport();
  if (key == "getspecs") SetSetting("specs", CollectDeviceSpecs());

  TRendererImpl* renderer = TRendererImpl::Instance();
  if (!renderer) return;
  if (key == "collectdxspecs") renderer->EnableResourceQuery(true);
  if (key == "stopdxspecs") renderer->EnableResourceQuery(false);
  if (key == "dumpdxspecs") renderer->DumpResourceStats();
}

}  // namespace FH50
