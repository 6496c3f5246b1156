#pragma once
// The privacy notice: it holds back the loading bar of its scene until the
// player has accepted it once; later starts accept it at once, unseen.
#include "platform/Component.h"

class Loading_Start;

class PrivacyPanel_CB : public engine::Behaviour<PrivacyPanel_CB> {
public:
    engine::Handle<engine::Object> PPPanel;
    engine::Handle<Loading_Start> loadingHandeler;

    void start() override;
    void AcceptOurPrivacyPolicy();
    void VisitWebsite();
    const engine::MethodTable& methods() const override;
};
