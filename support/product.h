// The product's fixed texts, shared by the banner, the logs and the abnormal-end message.
#pragma once

#include "support/build_settings.h"

constexpr const char kProductName[] = "Quillet";
constexpr const char kBanner[] = "Quillet 1.20.015 (build 2000.305.18.29 RELEASE)";
constexpr const char kCopyright[] = QUILLET_COPYRIGHT;
constexpr const char kWebAddress[] = QUILLET_WEB_ADDRESS;
constexpr const char kSupportEmail[] = QUILLET_SUPPORT_EMAIL;
