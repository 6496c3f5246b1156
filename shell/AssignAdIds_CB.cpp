/*
 * Publishes the component as the shared instance and keeps the screen on.
 */
#include "shell/AssignAdIds_CB.h"

#include "platform/Engine.h"
#include "platform/Object.h"

void AssignAdIds_CB::awake() {
    instance = this;
    engine().services().setKeepScreenOn(true);
}
