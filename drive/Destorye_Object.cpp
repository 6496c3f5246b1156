/*
 * Schedules one delayed call that destroys the object it sits on.
 */
#include "drive/Destorye_Object.h"

#include "platform/Scene.h"

void Destorye_Object::start() {
    // The call goes by name, so the string must match the entry in methods().
    invoke("CheckObjectDestoyr", DestoryeTime);
}

void Destorye_Object::CheckObjectDestoyr() {
    scene().destroy(object());
}

const engine::MethodTable& Destorye_Object::methods() const {
    static const auto table = engine::MethodTable::of<Destorye_Object>({
        {"CheckObjectDestoyr", &Destorye_Object::CheckObjectDestoyr},
    });
    return table;
}
