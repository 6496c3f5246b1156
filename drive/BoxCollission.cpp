/*
 * Buzzes on a burst unless "Vibration" is stored as nonzero; unset means buzz.
 */
#include "drive/BoxCollission.h"

#include "platform/Engine.h"
#include "platform/Prefs.h"

void BoxCollission::onBurst() {
    if (prefs().getInt("Vibration", 0) == 0) engine().services().vibrate();
}
