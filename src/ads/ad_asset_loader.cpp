#include "ads/ad_asset_loader.h"

#include <array>
#include <set>
#include <sstream>

#include "ads/ad_data_variant.h"
#include "ads/asset_identity.h"
#include "ads/json_record_reader.h"
#include "ads/mox_log.h"
#include "ads/placement_fault.h"
#include "platform/core/log.h"

namespace tc {
namespace {

using AdField = JsonField<AdData>;
using SettingsField = JsonField<MOXAdEditor>;

constexpr std::string_view kTypeField = "type";
constexpr float kShortestBannerInterval = 1.0f;
// ParseAdAsset handles the type itself and AdData has no entry for it in the table, so the record
// reader is told to pass over the key.
constexpr std::array<std::string_view, 1> kSkipType{kTypeField};

// The count is written out, so change it together with the list: too many entries fail to compile,
// while too few would leave blank ones at the end for the reader.
constexpr std::array<AdField, 33> kAdFields{{
    {"channel", &AdData::channel},
    {"adType", &AdData::adType},
    {"showKey", &AdData::showKey},
    {"closeKey", &AdData::closeKey},
    {"openId", &AdData::openId},
    {"param", &AdData::param},
    {"limit", &AdData::limit},
    {"style", &AdData::style},
    {"adId", &AdData::adId},
    {"testAdId", &AdData::testAdId},
    {"isFirst", &AdData::isFirst},
    {"isInterval", &AdData::isInterval},
    {"interval", &AdData::interval},
    {"stopInterval", &AdData::stopInterval},
    {"isPause", &AdData::isPause},
    {"isCD", &AdData::isCD},
    {"CDTime", &AdData::CDTime},
    {"stopCDTime", &AdData::stopCDTime},
    {"isDealyTime", &AdData::isDealyTime},
    {"delayTime", &AdData::delayTime},
    {"isRefresh", &AdData::isRefresh},
    {"refreshTime", &AdData::refreshTime},
    {"isRemoveKey", &AdData::isRemoveKey},
    {"removeKey", &AdData::removeKey},
    {"isBannerRefreshForScene", &AdData::isBannerRefreshForScene},
    {"sceneName", &AdData::sceneName},
    {"height", &AdData::height},
    {"width", &AdData::width},
    {"alignAdType", &AdData::alignAdType},
    {"top", &AdData::top},
    {"left", &AdData::left},
    {"bottom", &AdData::bottom},
    {"right", &AdData::right},
}};

constexpr std::array<SettingsField, 12> kSettingsFields{{
    {"channel", &MOXAdEditor::channel},
    {"isTest", &MOXAdEditor::isTest},
    {"isRefresh", &MOXAdEditor::isRefresh},
    {"setBannerIntervalTime", &MOXAdEditor::setBannerIntervalTime},
    {"testAds", &MOXAdEditor::testAds},
    {"isLog", &MOXAdEditor::isLog},
    {"switchHost", &MOXAdEditor::switchHost},
    {"switchCaFile", &MOXAdEditor::switchCaFile},
    {"switchConnectSeconds", &MOXAdEditor::switchConnectSeconds},
    {"switchTimeoutSeconds", &MOXAdEditor::switchTimeoutSeconds},
    {"switchMaxBodyBytes", &MOXAdEditor::switchMaxBodyBytes},
    {"pauseLimitSeconds", &MOXAdEditor::pauseLimitSeconds},
}};

// The whole-second times of a placement. A negative one never runs out: a negative cool-down lets
// every frame's request through. (The interval counts requests, not seconds.)
constexpr std::array<std::pair<std::string_view, std::int32_t AdData::*>, 3> kTimeFields{{
    {"CDTime", &AdData::CDTime},
    {"delayTime", &AdData::delayTime},
    {"refreshTime", &AdData::refreshTime},
}};

// For error messages only. AdData is put in by hand because ParseAdAsset accepts it before looking
// at the variants.
std::string TypeNames() {
  std::string names = "\"AdData\"";
  for (const AdDataVariant& variant : kAdDataVariants) names += ", \"" + std::string(variant.typeName) + "\"";
  return names;
}

// The JSON of a file's text, or nothing with the parser's complaint (it names line and column).
std::optional<engine::Json> ParseJson(std::string_view text, std::string_view fileName, std::string& error) {
  try {
    return engine::ParseJson(text);
  } catch (const engine::JsonError& e) {
    error = std::string(fileName) + ": not valid JSON: " + e.what();
    return std::nullopt;
  }
}

}  // namespace

std::string AdAssetLoader::ChannelFolder(Channel channel) { return "Ad/Init/" + NameOf(channel); }

std::optional<AdAssetFile> AdAssetLoader::ParseAdAsset(std::string_view text, std::string_view fileName,
                                                       std::string& error) {
  const std::optional<engine::Json> json = ParseJson(text, fileName, error);
  if (!json) return std::nullopt;
  const std::string file(fileName);
  if (!json->is_object()) {
    error = file + ": expected a JSON object";
    return std::nullopt;
  }
  const auto type = json->find(kTypeField);
  if (type == json->end() || !type->is_string()) {
    error = file + ": field \"type\": expected one of " + TypeNames();
    return std::nullopt;
  }
  AdAssetFile asset;
  const std::string typeName = type->get<std::string>();
  if (typeName != "AdData") {
    const std::optional<AdDataVariant> variant = FindAdDataVariant(typeName);
    if (!variant) {
      error = file + ": field \"type\": expected one of " + TypeNames() + ", found \"" + typeName + "\"";
      return std::nullopt;
    }
    asset.variantChannel = variant->channel;
  }
  if (auto problem = ReadJsonRecord<AdData>(*json, kAdFields, asset.data, kSkipType)) {
    error = file + ": " + *problem;
    return std::nullopt;
  }
  for (const auto& [name, field] : kTimeFields) {
    if (asset.data.*field >= 0) continue;
    error = file + ": field \"" + std::string(name) + "\": must be 0 or more seconds, found " +
            std::to_string(asset.data.*field);
    return std::nullopt;
  }
  return asset;
}

std::optional<MOXAdEditor> AdAssetLoader::ParseSettings(std::string_view text, std::string_view fileName,
                                                        std::string& error) {
  const std::optional<engine::Json> json = ParseJson(text, fileName, error);
  if (!json) return std::nullopt;
  MOXAdEditor settings;
  if (auto problem = ReadJsonRecord<MOXAdEditor>(*json, kSettingsFields, settings)) {
    error = std::string(fileName) + ": " + *problem;
    return std::nullopt;
  }
  // A refresh every frame would ask the native side for a banner sixty times a second.
  if (settings.isRefresh && !(settings.setBannerIntervalTime >= kShortestBannerInterval)) {
    std::ostringstream line;
    line << fileName << ": setBannerIntervalTime " << settings.setBannerIntervalTime << " s taken as "
         << kShortestBannerInterval << " s";
    MOXLog(settings.isLog, line.str());
    settings.setBannerIntervalTime = kShortestBannerInterval;
  }
  // The switch request stands the game still: its limits must be real limits.
  for (const auto& [name, value] : {std::pair<const char*, float>{"switchConnectSeconds", settings.switchConnectSeconds},
                                    {"switchTimeoutSeconds", settings.switchTimeoutSeconds},
                                    {"pauseLimitSeconds", settings.pauseLimitSeconds}}) {
    if (!(value > 0.0f)) {
      error = std::string(fileName) + ": field \"" + name + "\": must be more than 0 seconds";
      return std::nullopt;
    }
  }
  if (settings.switchMaxBodyBytes <= 0) {
    error = std::string(fileName) + ": field \"switchMaxBodyBytes\": must be more than 0";
    return std::nullopt;
  }
  return settings;
}

std::optional<Channel> AdAssetLoader::ParseSettingsChannel(std::string_view text) {
  std::string ignored;
  const std::optional<engine::Json> json = ParseJson(text, "", ignored);
  if (!json || !json->is_object()) return std::nullopt;
  const auto found = json->find("channel");
  Channel channel = Channel::NONE;
  if (found == json->end() || json_record_detail::Read(*found, channel)) return std::nullopt;
  return channel;
}

std::vector<AdData> AdAssetLoader::LoadChannel(Channel channel) const { return LoadFolder(ChannelFolder(channel)); }

std::vector<AdData> AdAssetLoader::LoadFolder(const std::filesystem::path& folder) const {
  const engine::Resources inFolder(folder.is_absolute() ? folder : resources_.root() / folder);
  std::vector<AdAssetFile> files;
  for (const std::filesystem::path& path : inFolder.ListFolder("", ".json")) {
    std::string error;
    const std::optional<std::string> text = inFolder.ReadText(path);
    std::optional<AdAssetFile> asset;
    if (!text) error = path.string() + ": cannot be read";
    else asset = ParseAdAsset(*text, path.string(), error);
    if (!asset) {
      engine::LogError("placement asset skipped: " + error);
      continue;
    }
    if (const std::optional<PlacementFault> fault = NeverShows(asset->data))
      engine::LogWarning(path.string() + ": field \"" + fault->field + "\": " + fault->problem + "; " + fault->change);
    files.push_back(std::move(*asset));
  }

  // Identity numbers skip the handles authored in this folder, so no two placements share one.
  std::set<std::int32_t> authored;
  for (const AdAssetFile& file : files) authored.insert(file.data.param);
  std::vector<AdData> assets;
  assets.reserve(files.size());
  for (AdAssetFile& file : files) {
    if (file.variantChannel) {
      std::int32_t identity = NextAssetIdentity();
      while (file.data.param == 0 && authored.contains(identity)) identity = NextAssetIdentity();
      ApplyVariantStep(file.data, *file.variantChannel, identity);
    }
    assets.push_back(std::move(file.data));
  }
  return assets;
}

// Reads the standard settings file under the resources; the overload below takes any path and does
// the work.
std::optional<MOXAdEditor> AdAssetLoader::LoadSettings(std::string& error) const {
  return LoadSettings(resources_.PathOf(std::string(kSettingsFile)), error);
}

std::optional<MOXAdEditor> AdAssetLoader::LoadSettings(const std::filesystem::path& file, std::string& error) const {
  // ParseSettings sets error itself when the content is bad, so only an unreadable file is
  // reported here.
  if (const std::optional<std::string> text = resources_.ReadText(file)) return ParseSettings(*text, file.string(), error);
  error = file.string() + ": cannot be read";
  return std::nullopt;
}

}  // namespace tc
