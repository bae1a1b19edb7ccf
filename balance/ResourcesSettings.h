#pragma once
// Names of the templates of shared UI objects.
#include "balance/Asset.h"

#include <string>

class AssetParser;

namespace GameBalance {

class ResourcesSettings : public Asset {
public:
    const std::string& SoundControllerInUI() const { return m_SoundControllerInUI; }
    const std::string& LoadingScreenUI() const { return m_LoadingScreenUI; }
    const std::string& MessageBox() const { return m_MessageBox; }

private:
    friend class ::AssetParser;
    std::string m_SoundControllerInUI; // the pooled UI sound player
    std::string m_LoadingScreenUI;     // the loading screen
    std::string m_MessageBox;          // the message dialog
};

} // namespace GameBalance
