/*
 * Builds the end screen and the house clip, each on a canvas of its own in the current scene. Both
 * read their layouts from the ui folder under the assets, inside one try block, so a LayoutError
 * from either is logged and becomes a false result instead of leaving Attach.
 */
#include "apps/skarnival/EndScreens.h"

#include "apps/skarnival/RewardedVideoSetup.h"
#include "balance/B.h"
#include "balance/GameSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/RewardedVideo.h"
#include "engine/ui/LayoutError.h"
#include "engine/ui/UiFactory.h"
#include "race/EndGameStatistics.h"
#include "ui/EndGameStatisticsUI.h"
#include "ui/HouseAdClip.h"
#include "ui/HouseStyle.h"

namespace {
// Above the HUD and the on-screen controls; the clip above everything.
constexpr int EndScreenOrder = 50;
constexpr int ClipOrder = 100;
} // namespace

bool EndScreens::Attach(EndGameStatistics& statistics) {
    const std::string folder = (B::AssetsFolder() / "ui").string();
    try {
        HouseStyle::EnsureCurrent();
        const RewardedVideoSetup::Settings ads = RewardedVideoSetup::Read();
        Canvas* canvas = UiFactory::CreateScreenCanvas("EndScreen", EndScreenOrder);
        EndGameStatisticsUI* screen = EndGameStatisticsUI::Create(statistics, *canvas->rectTransform(),
                                                                  folder, ads.gameId, ads.placementId);
        // The scene name comes from the game settings, so it is filled in here after the screen is
        // created.
        screen->MainMenuSceneName = B::GameSettings().MainMenuSceneName();
        Canvas* clipCanvas = UiFactory::CreateScreenCanvas("HouseAd", ClipOrder);
        HouseAdClip* clip = HouseAdClip::Create(*clipCanvas->rectTransform(), folder);
        clip->ClipSeconds = ads.clipSeconds;
        clip->SkipAfterSeconds = ads.skipAfterSeconds;
        // The clip is built either way, but only an active service is given it to play.
        if (RewardedVideo* service = RewardedVideo::Active()) service->SetClip(clip);
    } catch (const LayoutError& error) {
        Log::Error(error.what());
        return false;
    }
    return true;
}
