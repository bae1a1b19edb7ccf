#include "apps/skarnival/EndScreens.h"

#include "apps/skarnival/RewardedVideoSetup.h"
#include "balance/B.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/RewardedVideo.h"
#include "engine/ui/LayoutFieldReader.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyleSheet.h"
#include "race/EndGameStatistics.h"
#include "ui/EndGameStatisticsUI.h"
#include "ui/HouseAdClip.h"

namespace {
// Above the HUD and the on-screen controls; the clip above everything.
constexpr int EndScreenOrder = 50;
constexpr int ClipOrder = 100;
} // namespace

bool EndScreens::Attach(std::function<void()> restart, std::function<void()> exit) {
    EndGameStatistics* statistics = FindObjectOfType<EndGameStatistics>();
    if (!statistics) return true;
    const std::string folder = (B::AssetsFolder() / "ui").string();
    try {
        if (UiStyleSheet::Current().palette().empty())
            UiStyleSheet::SetCurrent(
                UiStyleSheet::Load((B::AssetsFolder() / "ui-style" / "Style.json").string()));
        const RewardedVideoSetup::Settings ads = RewardedVideoSetup::Read();
        Canvas* canvas = UiFactory::CreateScreenCanvas("EndScreen", EndScreenOrder);
        EndGameStatisticsUI* screen = EndGameStatisticsUI::Create(*statistics, *canvas->rectTransform(),
                                                                  folder, ads.gameId, ads.placementId);
        screen->RestartAction = std::move(restart);
        screen->ExitAction = std::move(exit);
        Canvas* clipCanvas = UiFactory::CreateScreenCanvas("HouseAd", ClipOrder);
        HouseAdClip* clip = HouseAdClip::Create(*clipCanvas->rectTransform(), folder);
        clip->ClipSeconds = ads.clipSeconds;
        clip->SkipAfterSeconds = ads.skipAfterSeconds;
        if (RewardedVideo* service = RewardedVideo::Active()) service->SetClip(clip);
    } catch (const LayoutError& error) {
        Log::Error(error.what());
        return false;
    }
    return true;
}
