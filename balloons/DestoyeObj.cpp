/*
 * Asks the scene at start to destroy this object after a delay.
 */
#include "balloons/DestoyeObj.h"

#include "platform/Scene.h"

void DestoyeObj::start() {
    scene().destroy(object(), 5);
}
