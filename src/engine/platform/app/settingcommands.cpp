// The settings that act as commands, and the description of the machine that one of them gathers.

#include <initializer_list>

#include "engine/core/base/log.h"
#include "engine/core/base/settings/settings.h"
#include "engine/core/files/xmldocument.h"
#include "engine/platform/app/platformdata.h"
#include "engine/platform/device/devicestate.h"
#include "engine/platform/graphics/deviceerror.h"
#include "engine/platform/graphics/rendererimpl.h"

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

/// The system has no tool that writes such a report, but one that was put into the user's folder is read.
void AddDiagnosticReport(TiXmlElement& specs) {
  TiXmlDocument document;
  if (!document.LoadFile("user:dxdiag.xml")) return;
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
  if (key == "getspecs") SetSetting("specs", CollectDeviceSpecs());

  TRendererImpl* renderer = TRendererImpl::Instance();
  if (!renderer) return;
  if (key == "collectdxspecs") renderer->EnableResourceQuery(true);
  if (key == "stopdxspecs") renderer->EnableResourceQuery(false);
  if (key == "dumpdxspecs") renderer->DumpResourceStats();
}

}  // namespace FH50
