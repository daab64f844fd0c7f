#pragma once
// Makes the one ads object of the process. Any scene may carry an Ads; the first one
// created copies its template `myAds` (which carries Ads_Script and AdsClient) into the
// scene as "Ads", and every later one does nothing, however often scenes are entered.

#include "engine/core/Component.h"

namespace tessavel {

class Ads : public Component {
    TESSAVEL_COMPONENT(Ads)
public:
    Template myAds;

protected:
    void onCreate() override;
};

} // namespace tessavel
