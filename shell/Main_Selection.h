#pragma once
// The main selection screen: one big button per game, each loading its
// scene a moment after the press, and the rate popup on the eighth visit.
#include <string>
#include <vector>

#include "platform/Component.h"

class Main_Selection : public engine::Behaviour<Main_Selection> {
public:
    engine::Handle<engine::Object> rateus;  // the rate popup
    std::vector<std::string> scene;         // scene name per game button
    int a = 0;                              // the pressed button

    void start() override;
    void OnCheckLoadScene(int id);
    engine::Sequence loadwait();
    void rateUsfun();
    const engine::MethodTable& methods() const override;
};
