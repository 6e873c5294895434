#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/ad_data.h"
#include "ads/channel.h"
#include "ads/mox_ad_editor.h"
#include "platform/core/resources.h"

namespace tc {

// One placement asset as read from its file, before the channel variant's load step.
struct AdAssetFile {
  AdData data;
  // The channel of the variant the file's "type" names; nothing for a plain AdData.
  std::optional<Channel> variantChannel;
};

// Reads the kit's assets from JSON files: one file per placement asset (a "type" member naming
// AdData or a channel variant, then AdData's fields by name; absent fields keep their defaults,
// enumerations by name or number) and one settings file (MOXAdEditor's fields by name). Types are
// checked and unknown fields rejected; every error names the file and the field.
class AdAssetLoader {
 public:
  // The settings file, relative to the assets root.
  static constexpr std::string_view kSettingsFile = "ads/settings.json";
  // The folder of a channel's placement assets, relative to the assets root: "Ad/Init/" + name.
  static std::string ChannelFolder(Channel channel);

  explicit AdAssetLoader(engine::Resources resources) : resources_(std::move(resources)) {}

  // Every placement asset of the channel's folder, in file-name order, variant steps applied.
  // A bad asset is skipped with an error line; the others still load. A missing folder loads none.
  std::vector<AdData> LoadChannel(Channel channel) const;
  // The same for any folder (absolute, or relative to the assets root).
  std::vector<AdData> LoadFolder(const std::filesystem::path& folder) const;
  // The settings of the default file, or of the given one; nothing when the file is missing or
  // bad, with error set to a line that names the file and the field.
  std::optional<MOXAdEditor> LoadSettings(std::string& error) const;
  std::optional<MOXAdEditor> LoadSettings(const std::filesystem::path& file, std::string& error) const;

  // Parses one placement asset's text; on failure returns nothing and sets error to a line that
  // names the file and the field.
  static std::optional<AdAssetFile> ParseAdAsset(std::string_view text, std::string_view fileName, std::string& error);
  // Parses the settings text; on failure returns nothing and sets error as above. A banner
  // interval under 1 second while refresh is on is taken as 1 second, with a kit log line.
  static std::optional<MOXAdEditor> ParseSettings(std::string_view text, std::string_view fileName, std::string& error);
  // The channel a settings text names, read on its own: what the build was made for even when the
  // rest of the file is refused. Nothing when the text names no readable channel.
  static std::optional<Channel> ParseSettingsChannel(std::string_view text);

 private:
  engine::Resources resources_;
};

}  // namespace tc
