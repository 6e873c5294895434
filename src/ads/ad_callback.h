#pragma once
#include <functional>

namespace tc {

// A callback of the ad kit: a plain action without arguments; an empty one stands for none.
using AdCallback = std::function<void()>;

}  // namespace tc
