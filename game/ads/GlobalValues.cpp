/*
 * Starting values of the ad settings, in force until something overwrites them.
 */
#include "game/ads/GlobalValues.h"

namespace tessavel {

bool GlobalValues::adsActive = false;
std::string GlobalValues::videoID = "tessavel-rewarded-test";

} // namespace tessavel
