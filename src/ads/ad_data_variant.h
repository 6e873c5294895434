#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "ads/ad_data.h"
#include "ads/channel.h"

namespace tc {

// A channel variant of AdData (OPPOData, VIVOData, ...): AdData with its defaults, plus one step
// when an asset of the type is loaded or created (ApplyVariantStep).
struct AdDataVariant {
  std::string_view typeName;
  Channel channel;
};

// The seven channel variants, in channel order.
inline constexpr std::array<AdDataVariant, 7> kAdDataVariants{{
    {"OPPOData", Channel::OPPO},
    {"VIVOData", Channel::VIVO},
    {"XMData", Channel::XIAOMI},
    {"HWData", Channel::HUAWEI},
    {"TOPONData", Channel::TOPON},
    {"P_233Data", Channel::P_233},
    {"P_4399Data", Channel::P_4399},
}};

// The variant of that type name; nothing for "AdData" or an unknown name.
std::optional<AdDataVariant> FindAdDataVariant(std::string_view typeName);

// The variant's load step: the channel becomes the variant's own, and a param of 0 becomes the
// absolute value of the asset's run-time identity number. An authored non-zero param stays.
void ApplyVariantStep(AdData& data, Channel variantChannel, std::int32_t runtimeIdentity);

}  // namespace tc
