#include "balloons/DestoyeObj.h"

void DestoyeObj::start() {
    engine().destroy(object(), 5);
}
