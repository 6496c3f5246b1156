#include "shell/AssignAdIds_CB.h"

void AssignAdIds_CB::awake() {
    instance = this;
    engine().services().setKeepScreenOn(true);
}
